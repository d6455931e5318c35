// SPDX-License-Identifier: MIT
#pragma once

#include <array>

namespace velmora::test {

/// A name and postal code, and the id the rule forms of them ("" for none). The app's tests and the
/// web service's read the same rows, so both sides are held to the same ids.
struct AccountIdName {
    const char* what;
    const char* name;
    const char* postalCode;
    const char* id;
    /// False for a name that is not UTF-8: a text field and the JSON the app sends hold none such,
    /// only the rule itself meets it.
    bool isText = true;
};

inline constexpr std::array<AccountIdName, 21> AccountIdNames = {{
    {"NameAndTwoDigits", "Dupont", "75011", "dupont75"},
    {"BlankBecomesAnUnderscore", "Zu Vava", "29200", "zu_vava29"},
    {"NoPostalCodeGivesZero", "Zu Vava", "", "zu_vava0"},
    {"HyphenStays", "Jean-Luc", "69001", "jean-luc69"},
    {"UnderscoreStays", "Le_Dive", "AB9", "le_diveab"},
    {"ApostropheBecomesAnUnderscore", "O'Brien", "75", "o_brien75"},
    {"AccentsAreFolded", "Éloïse", "13", "eloise13"},
    {"LigaturesBecomeTwoLetters", "Œuvre Æsir", "13", "oeuvre_aesir13"},
    {"SharpSBecomesTwoLetters", "Strauß", "10115", "strauss10"},
    {"LettersBeyondLatin1AreFolded", "Łódź Šťastný Ğüneş", "90", "lodz_stastny_gunes90"},
    {"NordicLettersAreFolded", "Søren Ørsted Þór", "2100", "soren_orsted_thor21"},
    {"DecomposedAccentsVanish", "E\xCC\x81lise", "1", "elise1"},
    {"DigitsOnly", "007", "75", "00775"},
    {"SlashesAndDotsStayInTheFolder", "../a/b", "75", "___a_b75"},
    {"ControlCharactersBecomeUnderscores", "a\tb\x7F", "75", "a_b_75"},
    {"NonLatinLettersBecomeOneUnderscoreEach", "Пётр 李", "75", "______75"},
    {"PostalCodeIsTwoCharactersNotTwoBytes", "Li", "é1x", "li_1"},
    {"BrokenBytesAreLeftOut",
     "a\x80\xC0"
     "b\xFF",
     "75", "ab75", false},
    {"LongNameIsCutToLeaveRoomForASuffix", "Abcdefghijklmnopqrstuvwxyz Abcdefghijklmnopqrstuvwxyz Abcdefgh",
     "75001", "abcdefghijklmnopqrstuvwxyz_abcdefghijklmnopqrstuvwxyz_75"},
    {"EmptyNameFormsNone", "", "75011", ""},
    {"NameOfBrokenBytesFormsNone", "\x80\xFF", "75011", "", false},
}};

} // namespace velmora::test
