/*
 * Defines the enumerations shared by the catalogue, crafting and the fight, each paired with a
 * name table further down. The EnumName overloads search those tables to turn a value into text,
 * which PartData uses to build stored keys. A new value therefore needs its enumerator, a table
 * row and, where one exists, a raised count constant. Several enumerations use the same words with
 * different numbers, so convert between them by meaning and never by cast.
 */
#pragma once
// The names of part kinds, body roles, source animals, bodies and special items. The numbers are
// stored, used as indexes and compared, so they never change.
#include <array>
#include <string_view>
#include <utility>

#include "platform/core/Fields.h"

// Kind of part: decides pairing and placement.
enum class PartTypes : int { Legs = 0, Arms = 1, Head = 2, Tail = 3, Wing = 4, Fin = 5 };

// Body role, read by the fight.
enum class PartType : int { Body = 0, Leg = 1, Arm = 2, Head = 3, Wing = 4, Tail = 5 };

// Source animal of a part.
enum class PartNames : int {
    // Also the value a PartData record holds until its content sets another.
    Tiger = 0,
    Giraffe = 1,
    Bear = 2,
    Eagle = 3,
    Elephant = 4,
    Frog = 5,
    Horse = 6,
    Rabbit = 7,
    Rhino = 8,
    Trex = 9,
    Turtle = 10,
    WildBoar = 11,
    Pegasus = 12,
    Shark = 13,
    Goat = 14,
    Flamingo = 15,
    Deer = 16,
    Scorpion = 17,
    Mantis = 18,
    Duck = 19,
    Swordfish = 20,
    Bat = 21,
    Platypus = 22,
    Human = 23,
    MechaCobra = 24,
    MechaScorpion = 25,
    MechaShark = 26,
    MechaTrex = 27,
    Crocodile = 28,
    Camel = 29,
    Alien = 30,
    Cat = 31,
    Dog = 32,
    Gorilla = 33,
    Iguana = 34,
    Ostrich = 35,
    Penguin = 36,
    Pelican = 37,
    Crab = 38,
    Squirrel = 39,
    // The last value; kPartNamesCount must stay one above it. A new animal would take 41 and raise
    // the count to 42.
    Huggy = 40
};

// Base bodies; the value indexes the scene's body lists.
enum class BodyType : int {
    // Numbered apart from PartNames: Giraffe is 0 here and 1 there, Frog 1 here and 5 there.
    // Casting one to the other gives the wrong animal.
    Giraffe = 0,
    Frog = 1,
    Shark = 2,
    Trex = 3,
    Turtle = 4,
    Rhino = 5,
    Horse = 6,
    Bear = 7,
    Rabbit = 8,
    // PartNames has no entry of this name, so a lookup by name from body to source animal finds
    // nothing here.
    Cougar = 9,
    WildBoar = 10,
    Elephant = 11
};

// Parts unlocked by a rewarded video or the fortune wheel. The names are stems of stored keys.
enum class SpecialItems : int {
    // The default ItemType of a PartData record, so a record that never sets the field reads the
    // unlock state of this item.
    HumanHead = 0,
    MechaSharkHead = 1,
    MechaScorpionTail = 2,
    MechaSharkBody = 3,
    HumanArms = 4,
    MechaCobraHead = 5,
    MechaTrexLegs = 6,
    HumanLegs = 7,
    MechaSharkTail = 8,
    MechaTrexHead = 9,
    HuggyHead = 10,
    // Has a number and a table row like the others, so loops up to kSpecialItemsCount reach it and
    // must skip it if they want real items only.
    Empty = 11
};

// Leg and Arm carry the same numbers as in PartType, but not as in PartTypes, where Legs is 0 and
// Arms is 1.
enum class BodyPartType : int { Default = 0, Leg = 1, Arm = 2 };

// Kind of attachment point on a body.
enum class BodyPointTpye : int { Middle = 0, Left = 1, Right = 2 };

// The declared name of an enumeration value ("MechaTrexLegs"), for keys and analytics.
std::string_view EnumName(PartTypes v);
// The overload follows the static type, and the spelling can differ: PartTypes::Legs gives "Legs"
// while PartType::Leg gives "Leg". Passing the other enumeration changes any key built from the
// result.
std::string_view EnumName(PartType v);
std::string_view EnumName(PartNames v);
std::string_view EnumName(BodyType v);
// PartData appends "_Unlocked" to this result, so MechaTrexLegs is stored under
// "MechaTrexLegs_Unlocked". Renaming a table row would make existing saves look locked.
std::string_view EnumName(SpecialItems v);
std::string_view EnumName(BodyPointTpye v);
// Each count is the highest value plus one, which holds only while the numbering runs from 0
// without gaps. This one includes Empty: values 0 to 11, eleven of them items.
inline constexpr int kSpecialItemsCount = 12;
inline constexpr int kPartNamesCount = 41;
inline constexpr int kBodyTypeCount = 12;

// Content names these enumerations by their declared names.
namespace engine {
// The specialisations must stay visible wherever names are looked up, since NameOf reads items
// from the one matching its type.
template <>
struct EnumNames<PartTypes> {
    static constexpr std::pair<const char*, PartTypes> items[] = {
        {"Legs", PartTypes::Legs}, {"Arms", PartTypes::Arms}, {"Head", PartTypes::Head},
        {"Tail", PartTypes::Tail}, {"Wing", PartTypes::Wing}, {"Fin", PartTypes::Fin}};
};
template <>
struct EnumNames<PartType> {
    // Rows are matched by value, not by position, so their order is free; if a value had two rows,
    // the first would win.
    static constexpr std::pair<const char*, PartType> items[] = {
        {"Body", PartType::Body}, {"Leg", PartType::Leg},   {"Arm", PartType::Arm},
        {"Head", PartType::Head}, {"Wing", PartType::Wing}, {"Tail", PartType::Tail}};
};
template <>
struct EnumNames<BodyPartType> {
    static constexpr std::pair<const char*, BodyPartType> items[] = {
        {"Default", BodyPartType::Default}, {"Leg", BodyPartType::Leg}, {"Arm", BodyPartType::Arm}};
};
template <>
struct EnumNames<BodyPointTpye> {
    static constexpr std::pair<const char*, BodyPointTpye> items[] = {
        {"Middle", BodyPointTpye::Middle},
        {"Left", BodyPointTpye::Left},
        {"Right", BodyPointTpye::Right}};
};
template <>
struct EnumNames<PartNames> {
    // One row for each of the 41 values. A missing row still compiles, but EnumName then returns
    // an empty string for that animal.
    static constexpr std::pair<const char*, PartNames> items[] = {
        {"Tiger", PartNames::Tiger},
        {"Giraffe", PartNames::Giraffe},
        {"Bear", PartNames::Bear},
        {"Eagle", PartNames::Eagle},
        {"Elephant", PartNames::Elephant},
        {"Frog", PartNames::Frog},
        {"Horse", PartNames::Horse},
        {"Rabbit", PartNames::Rabbit},
        {"Rhino", PartNames::Rhino},
        {"Trex", PartNames::Trex},
        {"Turtle", PartNames::Turtle},
        {"WildBoar", PartNames::WildBoar},
        {"Pegasus", PartNames::Pegasus},
        {"Shark", PartNames::Shark},
        {"Goat", PartNames::Goat},
        {"Flamingo", PartNames::Flamingo},
        {"Deer", PartNames::Deer},
        {"Scorpion", PartNames::Scorpion},
        {"Mantis", PartNames::Mantis},
        {"Duck", PartNames::Duck},
        {"Swordfish", PartNames::Swordfish},
        {"Bat", PartNames::Bat},
        {"Platypus", PartNames::Platypus},
        {"Human", PartNames::Human},
        {"MechaCobra", PartNames::MechaCobra},
        {"MechaScorpion", PartNames::MechaScorpion},
        {"MechaShark", PartNames::MechaShark},
        {"MechaTrex", PartNames::MechaTrex},
        {"Crocodile", PartNames::Crocodile},
        {"Camel", PartNames::Camel},
        {"Alien", PartNames::Alien},
        {"Cat", PartNames::Cat},
        {"Dog", PartNames::Dog},
        {"Gorilla", PartNames::Gorilla},
        {"Iguana", PartNames::Iguana},
        {"Ostrich", PartNames::Ostrich},
        {"Penguin", PartNames::Penguin},
        {"Pelican", PartNames::Pelican},
        {"Crab", PartNames::Crab},
        {"Squirrel", PartNames::Squirrel},
        {"Huggy", PartNames::Huggy}};
};
template <>
struct EnumNames<BodyType> {
    static constexpr std::pair<const char*, BodyType> items[] = {
        {"Giraffe", BodyType::Giraffe},   {"Frog", BodyType::Frog},
        {"Shark", BodyType::Shark},       {"Trex", BodyType::Trex},
        {"Turtle", BodyType::Turtle},     {"Rhino", BodyType::Rhino},
        {"Horse", BodyType::Horse},       {"Bear", BodyType::Bear},
        {"Rabbit", BodyType::Rabbit},     {"Cougar", BodyType::Cougar},
        {"WildBoar", BodyType::WildBoar}, {"Elephant", BodyType::Elephant}};
};
template <>
struct EnumNames<SpecialItems> {
    // These strings end up in saved keys, so they must keep their exact spelling and case.
    static constexpr std::pair<const char*, SpecialItems> items[] = {
        {"HumanHead", SpecialItems::HumanHead},
        {"MechaSharkHead", SpecialItems::MechaSharkHead},
        {"MechaScorpionTail", SpecialItems::MechaScorpionTail},
        {"MechaSharkBody", SpecialItems::MechaSharkBody},
        {"HumanArms", SpecialItems::HumanArms},
        {"MechaCobraHead", SpecialItems::MechaCobraHead},
        {"MechaTrexLegs", SpecialItems::MechaTrexLegs},
        {"HumanLegs", SpecialItems::HumanLegs},
        {"MechaSharkTail", SpecialItems::MechaSharkTail},
        {"MechaTrexHead", SpecialItems::MechaTrexHead},
        {"HuggyHead", SpecialItems::HuggyHead},
        {"Empty", SpecialItems::Empty}};
};
}  // namespace engine
