/*
 * Turns the catalogue's JSON into a list of checked products and answers searches over it. A load
 * runs one way, from path to JSON to Parse, and a failure at any stage comes back as the Result's
 * error. Parse takes entries in file order and checks each against those accepted before it, so
 * the list never holds a half-checked product. Type errors gather in the JsonReader, while faults
 * of content are worded here with the entry's name. Searches are linear and keep file order.
 */
#include "content/Catalogue.h"

#include <algorithm>
#include <array>

#include "content/DataFile.h"
#include "content/JsonReader.h"
#include "runtime/core/NumberText.h"

namespace content {
namespace {

// KindNamed searches this list and KindList prints it, so a new kind must be added here as well as
// to KindName; otherwise its name is refused as unknown.
constexpr std::array<ProductKind, 7> kKinds = {
    ProductKind::ShoeBox, ProductKind::ClothBox, ProductKind::Bags,   ProductKind::MobilePhones,
    ProductKind::Tablet,  ProductKind::Laptop,   ProductKind::SmartTV};

std::string KindList() {
    std::string list;
    // The list is empty only at the first name, so the separator goes between names: "ShoeBox,
    // ClothBox, Bags" and so on.
    for (ProductKind kind : kKinds)
        list += (list.empty() ? "" : ", ") + std::string(Catalogue::KindName(kind));
    return list;
}

// How errors name an entry: "products[3] "Runner Sneakers" (ID 7)".
std::string EntryName(std::size_t index, const Product& product) {
    std::string name = "products[" + std::to_string(index) + "]";
    if (!product.itemInfo.itemName.empty()) name += " \"" + product.itemInfo.itemName + "\"";
    return name + " (ID " + std::to_string(product.itemInfo.ID) + ")";
}

// The range checks wait for look.ok(), so a field that could not be read is not also judged by the
// value left in its place.
ProductLook ReadLook(JsonReader look) {
    ProductLook read;
    read.size = look.Vec3("size");
    read.package = look.ColorName("package");
    read.body = look.ColorName("body");
    read.detail = look.ColorName("detail");
    // Optional: without it the default of 1 by 1 stays. The conversion to whole numbers drops
    // fractions, so 2.9 counts as 2, and 0.5 becomes 0 and fails the check below.
    if (look.Has("facing")) read.facing = glm::ivec2(look.Vec2("facing"));
    if (look.ok() && glm::any(glm::lessThanEqual(read.size, rt::Vec3(0.0f))))
        look.Fail("size must be above 0");
    if (look.ok() && glm::any(glm::lessThan(read.facing, glm::ivec2(1))))
        look.Fail("facing must be at least 1");
    return read;
}

// The entry's own faults beyond types; empty when it is sound.
std::string FaultOf(const Product& product, const std::string& kindName) {
    const ItemInfo& info = product.itemInfo;
    if (info.itemName.empty()) return "itemName is empty";
    if (info.shelfType.empty()) return "shelfType is empty";
    if (info.price < 0.0f) return "price is negative (" + rt::FloatText(info.price) + ")";
    // Must come before the whole-unit check: for an unknown name product.kind holds only a
    // stand-by value, so the name itself is tested.
    if (!Catalogue::KindNamed(kindName))
        return "unknown kind \"" + kindName + "\" (one of " + KindList() + ")";
    if (product.unitsPerBox < 1) {
        return "a box holds no units (unitsPerBox " + std::to_string(product.unitsPerBox) + ")";
    }
    if (Catalogue::IsWholeUnit(product.kind) && product.unitsPerBox != 1) {
        return "a " + kindName + " is a whole unit, so unitsPerBox must be 1";
    }
    return {};
}

}  // namespace

rt::Result<Catalogue> Catalogue::LoadShipped() {
    return Load(DataFile::Path(kFileName));
}

rt::Result<Catalogue> Catalogue::Load(const std::filesystem::path& path) {
    // Parse gets the bare file name, so its messages do not carry the folder.
    auto json = DataFile::Read(path);
    if (!json) return rt::Result<Catalogue>::Failure(json.error());
    return Parse(json.value(), path.filename().string());
}

rt::Result<Catalogue> Catalogue::Parse(const rt::Json& json, std::string_view source) {
    JsonReader file(json, std::string(source));
    const auto failure = [source](const std::string& entry, const std::string& fault) {
        return rt::Result<Catalogue>::Failure(std::string(source) + ": " + entry + ": " + fault);
    };
    Catalogue catalogue;
    std::vector<JsonReader> entries = file.Objects("products");
    for (std::size_t index = 0; index < entries.size() && file.ok(); ++index) {
        JsonReader& entry = entries[index];
        Product product;
        product.itemInfo.ID = entry.Integer("ID");
        product.itemInfo.itemName = entry.String("itemName");
        product.itemInfo.shelfType = entry.String("shelfType");
        product.itemInfo.price = entry.Number("price");
        product.unitsPerBox = entry.Integer("unitsPerBox");
        const std::string kindName = entry.String("kind");
        // Bags only fills the field for an unknown name; FaultOf then refuses the entry by
        // kindName, so the fallback never reaches the list.
        product.kind = KindNamed(kindName).value_or(ProductKind::Bags);
        product.look = ReadLook(entry.Object("look"));
        // Leaves the loop rather than returning: the reader's error is reported by the file.ok()
        // test after it, which relies on an entry's error showing in the file's reader too.
        if (!entry.ok()) break;
        const std::string name = EntryName(index, product);
        if (const std::string fault = FaultOf(product, kindName); !fault.empty()) return failure(name, fault);
        // The product is not in the list yet, so a match is an earlier entry and never the product
        // itself.
        if (const Product* earlier = catalogue.Find(product.itemInfo.ID)) {
            // Position in the list equals position in the file, because entries are added in order
            // and the first bad one ends the load. A match at products_[2] is therefore named
            // "products[2]".
            const auto earlierIndex = static_cast<std::size_t>(earlier - catalogue.products_.data());
            return failure(name, "the ID is already used by " + EntryName(earlierIndex, *earlier));
        }
        // Shelves tell products apart by name, so two products may not share one.
        const auto sameName = std::ranges::find(catalogue.products_, product.itemInfo.itemName,
                                                [](const Product& p) { return p.itemInfo.itemName; });
        if (sameName != catalogue.products_.end()) {
            const auto earlierIndex = static_cast<std::size_t>(sameName - catalogue.products_.begin());
            return failure(name, "the itemName is already used by " + EntryName(earlierIndex, *sameName));
        }
        catalogue.products_.push_back(std::move(product));
    }
    if (!file.ok()) return rt::Result<Catalogue>::Failure(file.error());
    if (catalogue.products_.empty())
        return rt::Result<Catalogue>::Failure(std::string(source) + ": no products");
    return catalogue;
}

std::string_view Catalogue::KindName(ProductKind kind) {
    switch (kind) {
        case ProductKind::ShoeBox:
            return "ShoeBox";
        case ProductKind::ClothBox:
            return "ClothBox";
        case ProductKind::Bags:
            return "Bags";
        case ProductKind::MobilePhones:
            return "MobilePhones";
        case ProductKind::Tablet:
            return "Tablet";
        case ProductKind::Laptop:
            return "Laptop";
        case ProductKind::SmartTV:
            return "SmartTV";
    }
    // Reached only by a value outside the enumerators.
    return {};
}

// The match is exact, including case: "Laptop" is found, "laptop" is not.
std::optional<ProductKind> Catalogue::KindNamed(std::string_view name) {
    for (ProductKind kind : kKinds) {
        if (KindName(kind) == name) return kind;
    }
    return std::nullopt;
}

bool Catalogue::IsWholeUnit(ProductKind kind) {
    return kind == ProductKind::Laptop || kind == ProductKind::SmartTV;
}

// The pointer leads into this catalogue's own vector, so it must not outlive the catalogue.
const Product* Catalogue::Find(int ID) const {
    const auto found = std::ranges::find(products_, ID, [](const Product& p) { return p.itemInfo.ID; });
    return found == products_.end() ? nullptr : &*found;
}

std::vector<std::string> Catalogue::ShelfTypes() const {
    std::vector<std::string> types;
    for (const Product& product : products_) {
        // Searching the result instead of sorting keeps the order: Shoes, Bags, Shoes gives Shoes,
        // Bags.
        if (std::ranges::find(types, product.itemInfo.shelfType) == types.end()) {
            types.push_back(product.itemInfo.shelfType);
        }
    }
    return types;
}

}  // namespace content
