#include "installer/pipeline/saves_destination.h"

#include <gtest/gtest.h>

TEST(SavesDestination, TheSavesFolderItsInsideAndWhatHoldsItAreRefused) {
    const std::string saves = "C:\\Users\\Ana\\Documents\\Korvel Velmora 2010";
    struct Case {
        std::string destination;
        const char* relation;  // nullptr: accepted
    };
    const Case cases[] = {
        {saves, "is"},
        {"c:/users/ana/DOCUMENTS/korvel velmora 2010/", "is"},
        {"C:\\Users\\Ana\\Music\\..\\Documents\\Korvel Velmora 2010", "is"},
        {saves + "\\Korvel Velmora 2010", "lies inside"},
        {saves + "\\mods\\Korvel Velmora 2010", "lies inside"},
        {"C:\\Users\\Ana", "holds"},
        {"C:\\Users\\Ana\\Documents", "holds"},
        {"C:\\Users\\Ana\\Documents\\Games\\Korvel Velmora 2010", nullptr},
        {"C:\\Users\\Ana\\Documents\\Korvel Velmora 2010 (2)", nullptr},
        {"C:\\Program Files (x86)\\Korvel Velmora 2010", nullptr},
        {"D:\\Users\\Ana\\Documents\\Korvel Velmora 2010", nullptr},
    };
    for (const Case& c : cases) {
        const auto message = SavesDestinationMessage(c.destination, saves);
        if (!c.relation) {
            EXPECT_EQ(message, std::nullopt) << c.destination;
            continue;
        }
        EXPECT_EQ(message, "The installation folder " + c.destination + " " + c.relation +
                               " the folder of your saves and achievements, " + saves +
                               ". The game's files must not mix with them, or removing the game would put them at "
                               "risk. Choose another parent folder than Documents, for example C:\\Games.")
            << c.destination;
    }
}
