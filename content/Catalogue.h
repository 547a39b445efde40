#pragma once
// The product catalogue (data/catalogue.json): every product the store can stock, with its record, the
// kind of box it comes in, how many units a box holds and its look. Loading checks every entry (IDs and
// names are unique, names and shelf types not empty, prices not negative, boxes hold units, kinds are
// known); the first fault found fails the load with a message naming the entry.
//
//     {"products": [{"ID": 1, "itemName": "Runner Sneakers", "shelfType": "Shoes", "price": 12.5,
//                    "kind": "ShoeBox", "unitsPerBox": 6,
//                    "look": {"size": [0.2, 0.12, 0.32], "package": "cream", "body": "coral",
//                             "detail": "white"}}]}
//
// `kind` is one of the carryable kinds (ShoeBox, ClothBox, Bags, MobilePhones, Tablet, Laptop, SmartTV).
// Laptops and television sets are whole units: the box is the product itself, so unitsPerBox is 1. The
// look's size is one unit's size in metres (x wide, y tall, z deep); its colours are palette names: the
// packaging, the product's body and a detail (soles, screens, handles...).

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "interaction/ItemInfo.h"
#include "runtime/core/Json.h"
#include "runtime/core/Math.h"
#include "runtime/core/Result.h"

namespace content {

enum class ProductKind { ShoeBox, ClothBox, Bags, MobilePhones, Tablet, Laptop, SmartTV };

struct ProductLook {
    rt::Vec3 size{0.2f};
    std::string package;
    std::string body;
    std::string detail;
    // What one unit shows on a shelf, so that a shelf's few units fill its boards: this many of the product
    // side by side (x), and how high each one's stack is (y); ProductLooks says what each kind stacks.
    glm::ivec2 facing{1, 1};
};

struct Product {
    ItemInfo itemInfo;
    ProductKind kind = ProductKind::Bags;
    int unitsPerBox = 1;
    ProductLook look;
};

class Catalogue {
public:
    static constexpr std::string_view kFileName = "catalogue.json";

    // The catalogue in the data folder (see DataFile).
    static rt::Result<Catalogue> LoadShipped();
    static rt::Result<Catalogue> Load(const std::filesystem::path& path);
    // Checks and reads parsed JSON; `source` names it in error messages.
    static rt::Result<Catalogue> Parse(const rt::Json& json, std::string_view source);

    // The kind's class name, and back; nothing for an unknown name.
    static std::string_view KindName(ProductKind kind);
    static std::optional<ProductKind> KindNamed(std::string_view name);
    // Laptops and television sets go onto a shelf whole.
    static bool IsWholeUnit(ProductKind kind);

    const std::vector<Product>& products() const { return products_; }
    // The product with this ID, or null.
    const Product* Find(int ID) const;
    // The distinct shelf types, in first-seen order.
    std::vector<std::string> ShelfTypes() const;

private:
    std::vector<Product> products_;
};

}  // namespace content
