#pragma once
// The looks of the products, each built from low-poly boxes in the catalogue's palette colours, and the
// cardboard carton that box products are delivered in. Sizes come from the product's look (one unit, in
// metres). Each look is one mesh whose colours are in its vertices, so a unit draws in a draw call or two;
// the units of a product are copies of one, sharing their meshes.
//
// A unit stands on its origin (the middle of its base), so that it stands on whatever it is put on, and has
// a collider of its packed size over it and its looks as children. What it shows on a shelf fills the
// place of one slot: the product's facing (ProductLook::facing) says how many side by side and in a stack.
//   ShoeBox   0 "Packed": a shoe box with its lid line and logo   1 "Display": a row of boxes, each with
//             its pair of shoes on top
//   ClothBox  0 "Packed": a folded garment in a paper band        1 "Display": a row of stacks of folded
//             garments
//   Bags      a bag with two handles as the unit's own mesh (tagged "Bag"; no second look)
//   MobilePhones, Tablet  its own mesh is the retail box; 0 "Device": the device on its stand, 1 "Display":
//             more devices in a row beside it, each before a stack of one box fewer than the facing's stack;
//             both hidden until the unit goes onto a shelf
// Whole units (Laptop, SmartTV) are built by MakeLaptop and MakeTelevision, standing on their roots' origins.

#include <string>

#include "content/Catalogue.h"
#include "runtime/core/Runtime.h"

namespace content {

class ProductLooks {
public:
    // Defines the product's picture (rt::Pictures), named after the product: a flat drawing of one unit in
    // its look's colours on its packaging colour.
    static void DefinePicture(const Product& product);
    // The size a unit takes in its carton.
    static rt::Vec3 PackedSize(const Product& product);
    // A unit of a box product standing on `base` under `parent`.
    static rt::SceneObject& MakeUnit(rt::Runtime& runtime, rt::SceneObject& parent, std::string name,
                                     const Product& product, const rt::Vec3& base);

    struct Carton {
        rt::Vec3 size{0.0f};
        rt::SceneObject* leftCover = nullptr;
        rt::SceneObject* rightCover = nullptr;
    };
    // An open-topped carton of `size` on `root` (its own mesh; the object is not scaled), banded in the
    // product's packaging colour, with two lid flaps hinged on its long top edges. Seen from the front of
    // the carton (its -Z face), the left flap hinges on the +X edge and opens by turning to -160 degrees
    // about Z; the right one mirrors it.
    static Carton MakeCarton(rt::Runtime& runtime, rt::SceneObject& root, const rt::Vec3& size,
                             const Product& product);

    struct WholeUnit {
        // The size of the collider, and its centre relative to the root.
        rt::Vec3 bounds{0.0f};
        rt::Vec3 centre{0.0f};
        // What goes on when the product stands on a shelf (the laptop's lit screen, the television set).
        rt::SceneObject* shelfLook = nullptr;
    };
    // An open laptop: the root's own mesh is the base with the lid standing on its back edge; the lid's
    // screen, dark until the laptop stands on a shelf, is a part of its own.
    static WholeUnit MakeLaptop(rt::Runtime& runtime, rt::SceneObject& root, const Product& product);
    // A television set in its printed carton: child 0 "Packed" (the carton, the root's first child) and
    // child 1 "Set" (the panel on its stand with its lit screen, hidden).
    static WholeUnit MakeTelevision(rt::Runtime& runtime, rt::SceneObject& root, const Product& product);

    // A packing of `count` units of `unit` size into columns (x), rows (z) and layers (y) that keeps the
    // carton compact: the smallest largest side, then the fewest empty places.
    struct Grid {
        int columns = 1;
        int rows = 1;
        int layers = 1;
    };
    static Grid PackingFor(int count, const rt::Vec3& unit);
};

}  // namespace content
