// Catalogue text as Catalogue::Load reads it (DataFile::Parse, then Catalogue::Parse): any text loads or
// fails with a message naming the file, and a catalogue that loads keeps every promise of its checks.

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "content/Catalogue.h"
#include "content/DataFile.h"
#include "content/Palette.h"
#include "fuzz/FuzzCheck.h"

namespace {

using content::Catalogue;
using content::Product;
using fuzz::Require;

// Checks one product of a loaded catalogue. The price and size checks are written so that NaN
// fails them too, since every ordered comparison with NaN is false.
void CheckProduct(const Catalogue& catalogue, const Product& product) {
    const ItemInfo& info = product.itemInfo;
    Require(!info.itemName.empty() && !info.shelfType.empty(), "names and shelf types are not empty");
    Require(info.price >= 0.0f, "prices are not negative");
    Require(product.unitsPerBox >= 1, "a box holds units");
    // Reads as an implication: a whole unit must have exactly 1 per box, while other kinds pass
    // with the minimum checked above.
    Require(!Catalogue::IsWholeUnit(product.kind) || product.unitsPerBox == 1, "a whole unit comes alone");
    Require(Catalogue::KindNamed(Catalogue::KindName(product.kind)) == product.kind, "kinds are known");
    Require(product.look.size.x > 0.0f && product.look.size.y > 0.0f && product.look.size.z > 0.0f,
            "sizes are above 0");
    for (const std::string* colour : {&product.look.package, &product.look.body, &product.look.detail}) {
        Require(content::Palette::Find(*colour).has_value(), "colours are palette names");
    }
    // Compares addresses, so Find must return the element inside products() and not a copy. Two
    // products sharing an ID would fail here, as one address cannot equal both.
    Require(catalogue.Find(info.ID) == &product, "Find answers the product of its ID");
}

// `json` must be the document that `catalogue` was parsed from, because their entry counts are
// compared.
void CheckCatalogue(const Catalogue& catalogue, const rt::Json& json) {
    const auto& products = catalogue.products();
    Require(!products.empty(), "a catalogue has products");
    Require(products.size() == json["products"].size(), "every entry is read");
    std::set<std::string> names;
    std::set<std::string> shelfTypes;
    for (std::size_t i = 0; i < products.size(); ++i) {
        CheckProduct(catalogue, products[i]);
        Require(names.insert(products[i].itemInfo.itemName).second, "names are unique");
        shelfTypes.insert(products[i].itemInfo.shelfType);
    }
    const auto listed = catalogue.ShelfTypes();
    // The size is compared as well because a set hides repeats: A, B, A makes the same set as A, B
    // but has 3 entries, not 2.
    Require(listed.size() == shelfTypes.size() && std::set(listed.begin(), listed.end()) == shelfTypes,
            "ShelfTypes lists every shelf type once");
    // front() needs a filled list, which the earlier checks on the products and on the list's size
    // have established.
    Require(listed.front() == products.front().itemInfo.shelfType, "ShelfTypes keeps first-seen order");
}

}  // namespace

// A refused text is a normal outcome and returns 0 once its message is checked; a broken promise
// aborts inside Require.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::Text(data, size);
    const auto json = content::DataFile::Parse(text, Catalogue::kFileName);
    if (!json) {
        Require(json.error().starts_with("catalogue.json: "), "a syntax error names the file");
        return 0;
    }
    const auto catalogue = Catalogue::Parse(json.value(), Catalogue::kFileName);
    if (!catalogue) {
        Require(catalogue.error().starts_with("catalogue.json: "), "a failed load names the file");
        return 0;
    }
    CheckCatalogue(catalogue.value(), json.value());
    return 0;
}
