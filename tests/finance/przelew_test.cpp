// The transfer form: every data field, the drawing and the boxed digits at the form's
// millimetres in both copies (margins 7 and 12 mm, the gap of the second copy on preprinted
// paper only), the digits inside their boxes in the PDF as pdftotext reads it, and the cases of
// an IBAN, a long name, a virtual account, a deposit's amount in words and an unknown type.

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>

#include "finance/finance_report.h"
#include "finance/przelew.h"
#include "platform/runtime/windows/window.h"
#include "platform/vorrun/money.h"
#include "tests/finance/finance_fixture.h"

namespace qv::finance {
namespace {

using temba::glo;
using testing::FinanceTest;
namespace fs = std::filesystem;

// Positions come in thousandths of an inch, 0.0254 mm apart, so the tolerance lets a place be off
// by one such unit but not by two (0.0508 mm).
constexpr double kTolerance = 0.03;  // mm
// The margins are passed to the form as options in SetUp and added to the expected places, so both
// sides follow these constants. The second copy starts 104 mm below the first.
constexpr double kLeft = 7;
constexpr double kTop = 12;
constexpr double kCopy = 104;

// A thousandth of an inch is 0.0254 mm, so 1000 gives 25.4.
double mm(std::int32_t thousandths) {
    return thousandths * 0.0254;
}

// 85 characters, printed in two fields. The first takes 59 and breaks inside a word, after "zwr"
// of "zwrotnych"; the other 26 go into the second.
const std::string kTitle =
    "Zapłata za fakturę zakupu FZ 7/2025 za dostawę opakowań zwrotnych i palet drewnianych";
// 102 characters, enough to fill the 59 of the name field and the 26 of the first address field
// and leave 17 for the second address field.
const std::string kLongName =
    "Przedsiębiorstwo Produkcyjno Handlowo Usługowe Import Eksport Hurt Detal Transport Spedycja "
    "Sp. z o.o.";

// A control's place in millimetres in the first copy, before the margins are added.
struct Place {
    const char* control;
    double x;
    double y;
};

// The data fields at the Part's places.
constexpr Place kFields[] = {
    {"NAZWA_DOBRO_BIS", 70, 7},   {"ADRES_DOBRO_BIS", 70, 15},  {"ADRES_DOBRO1_BIS", 126, 15},
    {"NUMER_DOBRO_X", 68, 23},    {"KWOTA_BIS", 151, 31},       {"NUMER_CIEZAR_X", 68, 40},
    {"NAZWA_CIEZAR_BIS", 70, 48}, {"ADRES_CIEZAR_BIS", 70, 56}, {"ADRES_CIEZAR1_BIS", 126, 56},
    {"TYTULEM1", 70, 64},         {"TYTULEM2", 70, 74},         {"DOKF:DATA", 68, 81},
    {"BANK_DOBRO", 8, 5},         {"NUMER_DOBRO:2", 8, 14},     {"NAZWA_DOBRO", 8, 23},
    {"ADRES_DOBRO", 8, 30},       {"ADRES_DOBRO1", 8, 33},      {"KWOTA", 21, 39},
    {"NAZWA_CIEZAR", 8, 56},      {"ADRES_CIEZAR", 8, 67},      {"ADRES_CIEZAR1", 8, 70},
    {"NUMER_CIEZAR:2", 8, 74},
};

// Place and size in millimetres, before the margins. Rectangles leave the last member out, and the
// two circles set it.
struct Area {
    double x, y, w, h;
    bool ellipse = false;
};

// The drawing's frames, panels, field boxes, coupon boxes, signature areas and circles.
const std::vector<Area> kAreas = {
    {4, 1, 56, 101},        {60, 1, 140, 101},       {67, 3, 130, 85},  {68, 3, 132, 85},
    {68, 5, 131, 6},        {68, 13, 131, 6},        {68, 38, 131, 6},  {68, 46, 131, 6},
    {68, 54, 131, 6},       {68, 62, 131, 6},        {68, 72, 131, 6},  {68, 21, 131, 7},
    {68, 29, 35, 6},        {107, 30, 8, 5},         {125, 30, 15, 5},  {143, 30, 56, 6},
    {7, 4, 51, 75},         {7, 2, 51, 9},           {7, 12, 51, 9},    {7, 38, 51, 8},
    {7, 11, 51, 1},         {67, 80, 72, 19},        {168, 79, 23, 20}, {192, 79, 7, 8},
    {36, 80, 18, 18, true}, {172, 81, 16, 16, true},
};

// A fixed caption and its place in millimetres, before the margins.
struct Label {
    const char* text;
    double x, y;
};

// Compared exactly, so the blanks around the texts matter. The wording is that of the first copy;
// the test swaps the one caption that differs in the second.
const std::vector<Label> kLabels = {
    {" nazwa odbiorcy ", 68, 4},
    {" nazwa odbiorcy cd ", 68, 12},
    {" l.k. ", 68, 20},
    {" nr rachunku odbiorcy", 75, 19},
    {" waluta ", 125, 28},
    {" kwota ", 143, 29},
    {" nr rachunku zleceniodawcy (przelew) / kwota słownie (wpłata)", 68, 36},
    {" nazwa zleceniodawcy ", 68, 44},
    {" nazwa zleceniodawcy cd. ", 68, 52},
    {" tytułem ", 68, 61},
    {" tytułem cd ", 68, 70},
    {"Opłata:", 143, 90},
    {"pieczęć, data i podpis(y) zleceniodawcy na ostatnim blankiecie", 68, 95},
    {"P L N", 126, 30},
    {"W P", 108, 31},
    {"06", 194, 80},
    {" nr rachunku odbiorcy ", 18, 2},
    {" nr rachunku odbiorcy cd.", 16, 10},
    {"odbiorca:", 8, 19},
    {" kwota: ", 8, 37},
    {"zleceniodawca:", 8, 52},
    {"stempel", 41, 87},
    {"dzienny", 41, 90},
    {"..........................", 8, 92},
    {"Opłata:", 15, 94},
    {"Dowód/pokwitowanie dla odbiorcy", 1, 3},
    {"Polecenie przelewu / wpłata gotówkowa", 60, 9},
};

bool near(double a, double b) {
    return std::fabs(a - b) <= kTolerance;
}

class PrzelewTest : public FinanceTest {
  protected:
    // Payer 1 has an ordinary account with control digits 55 and a virtual one; payer 3 has the
    // long name and no account number on its document. Documents 40 to 43 cover a transfer out, a
    // receipt, a deposit and a transfer to the long name.
    void SetUp() override {
        FinanceTest::SetUp();
        sql("insert into RACHUNEK_KONTRAHENTA (ID_RACHUNKU, ID_KONTRAHENTA, ID_BANKU, "
            "NUMER_RACHUNKU, LK, SYM_WALUTY) values (1, 1, 1, '987654321098765432109876', '55', "
            "'PLN');\n"
            "insert into RACHUNEK_WIRTUALNY_KONTRAHENTA (ID_KONTRAHENTA, ID_RACHUNKU, "
            "NUMER_RACHUNKU) values (1, 1, '11 1111 2222 3333 4444 5555 6666');\n"
            "insert into KONTRAHENT (ID_KONTRAHENTA, ID_FIRMY, NAZWA, NAZWA_PELNA) values (3, 1, "
            "'Długa', '" +
            kLongName +
            "');\n"
            "insert into DOKUMENT_FINANSOWY (ID_DOKUMENTU_FINANSOWEGO, ID_FIRMY, ID_TYPU, "
            "ID_RACHUNKU_KASY, NUMER, DATA, TYP_PLATNIKA, ID_PLATNIKA, KWOTA, TYTULEM, "
            "NUMER_RACHUNKU) values "
            "(40, 1, 5, 1, 'PW 1/2025', 81820, 'k', 1, 1234.5, '" +
            kTitle +
            "', '987654321098765432109876'), "
            "(41, 1, 3, 1, 'BP 1/2025', 81820, 'k', 1, 99.99, 'Wpłata', "
            "'987654321098765432109876'), "
            "(42, 1, 6, 1, 'PO 1/2025', 81820, 'k', 1, 123.45, 'Wpłata gotówkowa', "
            "'987654321098765432109876'), "
            "(43, 1, 5, 1, 'PW 2/2025', 81820, 'k', 3, 10, 'Zwrot', '')");
        vorrun::INICJUJWARIANT(112, 0);
        option("Margines boczny", kLeft);
        option("Margines górny", kTop);
        // Set for the whole class, although on blank paper it must have no effect; the first test
        // relies on that.
        option("OdstepOdcinkow", -5);
    }
    // The type goes into the report parameters before the run because the form is chosen from
    // there, not from the document: document 40 printed as "XX" gives nothing. With preview 0 the
    // output goes to the printer, whose PDF the test then looks for under the test directory.
    int print(double document, const std::string& type, const std::string& script = {},
              std::uint8_t preview = 1) {
        temba::parametryRaportu().ID_STRING = type;
        return run([&] { PrzelewWgTypu(preview, document); }, script);
    }
    // Every text of a control, with its place in mm.
    std::vector<report::TextItem> at(const std::string& control) { return kept_.texts(control); }

    // Expects two texts per control, the first copy's before the second's. KWOTA at 39 mm, for
    // example, must be at 12 + 39 = 51 mm and, with no shift, at 155 mm. It does not suit boxed
    // digits, where the two account number fields are replaced by one control per digit.
    void expectFields(double secondCopyShift) {
        for (const Place& field : kFields) {
            SCOPED_TRACE(field.control);
            const auto items = at(field.control);
            ASSERT_EQ(items.size(), 2u);
            for (std::size_t copy = 0; copy < 2; ++copy) {
                const double shift = copy == 0 ? 0 : kCopy + secondCopyShift;
                EXPECT_TRUE(near(mm(items[copy].at.x), kLeft + field.x)) << mm(items[copy].at.x);
                EXPECT_TRUE(near(mm(items[copy].at.y), kTop + field.y + shift))
                    << mm(items[copy].at.y);
            }
        }
    }
};

TEST_F(PrzelewTest, BlankPaperPrintsTheDrawingAndTheDataAtTheFormsPlaces) {
    print(40, "PW");
    ASSERT_EQ(kept_.pages.size(), 1u);
    expectFields(0);  // the gap applies to preprinted paper only
    std::vector<report::BoxItem> boxes;
    std::vector<report::TextItem> texts;
    // Page items are of several kinds; boxes and texts are sorted out here so that each list below
    // is searched in its own kind.
    for (const auto& item : kept_.pages.front().items) {
        if (const auto* box = std::get_if<report::BoxItem>(&item)) {
            boxes.push_back(*box);
        } else if (const auto* text = std::get_if<report::TextItem>(&item)) {
            texts.push_back(*text);
        }
    }
    for (std::size_t copy = 0; copy < 2; ++copy) {
        const double dy = copy * kCopy;
        for (const Area& area : kAreas) {
            // The search goes by place, size and shape, so the order in which the form draws its
            // boxes does not matter. The gap option is ignored here too: the second copy is
            // expected a full 104 mm down.
            const bool found = std::any_of(boxes.begin(), boxes.end(), [&](const auto& b) {
                return b.ellipse == area.ellipse && near(mm(b.at.x), kLeft + area.x) &&
                       near(mm(b.at.y), kTop + area.y + dy) && near(mm(b.at.width), area.w) &&
                       near(mm(b.at.height), area.h);
            });
            EXPECT_TRUE(found) << area.x << "," << area.y << " copy " << copy;
        }
        for (const Label& label : kLabels) {
            std::string text = label.text;
            // The receipt caption names the recipient in the first copy and the ordering party in
            // the second.
            if (copy == 1 && text == "Dowód/pokwitowanie dla odbiorcy") {
                text = "Dowód/pokwitowanie dla zleceniodawcy";
            }
            const bool found = std::any_of(texts.begin(), texts.end(), [&](const auto& t) {
                return t.text == text && near(mm(t.at.x), kLeft + label.x) &&
                       near(mm(t.at.y), kTop + label.y + dy);
            });
            EXPECT_TRUE(found) << text << " copy " << copy;
        }
    }
    // The cut is by characters and not at a word. Joining the two fields without a blank gives the
    // whole title back.
    EXPECT_EQ(characterCount(at("TYTULEM1").front().text), 59u);
    EXPECT_EQ(at("TYTULEM1").front().text + at("TYTULEM2").front().text, kTitle);
    EXPECT_EQ(at("KWOTA_BIS").front().text, "1 234,50");
    // The document holds 24 digits. The leading 55 is the LK of the payer's account, and the 26
    // digits are then grouped as two and six times four.
    EXPECT_EQ(at("NUMER_DOBRO_X").front().text, "55 9876 5432 1098 7654 3210 9876");
    EXPECT_EQ(at("NUMER_CIEZAR_X").front().text, "12 1234 5678 9012 3456 7890 1234");
    EXPECT_EQ(at("BANK_DOBRO").front().text, "Bank Testowy S.A.");
    EXPECT_EQ(glo().SUBJECT, "PW 1/2025");
}

TEST_F(PrzelewTest, PreprintedPaperBoxesTheDigitsAndShiftsTheSecondCopy) {
    option("DrukujNaOryginale", 1);
    option("RachunkiwKratkach", 1);
    option("ZnakiWypelnienia", 1);
    print(40, "PW");
    ASSERT_EQ(kept_.pages.size(), 1u);
    for (const auto& item : kept_.pages.front().items) {
        // Control names that start with GRAFIKA belong to the drawing, which preprinted paper
        // already carries, so none may be printed.
        const std::string control = std::visit([](const auto& i) { return i.control; }, item);
        EXPECT_EQ(control.rfind("GRAFIKA", 0), std::string::npos) << control;
    }
    // With boxed digits the whole-number fields must be gone, or the number would be printed
    // twice.
    EXPECT_TRUE(at("NUMER_DOBRO_X").empty());
    EXPECT_TRUE(at("NUMER_CIEZAR_X").empty());
    // The expected places below use the form's own offsets, so on their own they could not notice
    // a wrong table. The literal list further down pins it: steps of 45 within a group of four and
    // 60 between these groups.
    const auto offsets = digitOffsets();
    // Two control digits and 24 more, one for each of the 26 boxes.
    const std::string dobro = "55987654321098765432109876";
    const std::string ciezar = "12123456789012345678901234";
    for (std::size_t i = 0; i < 26; ++i) {
        for (const auto& [field, y, digits] : {std::tuple{"NUMER_DOBRO_X", 23.0, dobro},
                                               std::tuple{"NUMER_CIEZAR_X", 40.0, ciezar}}) {
            // Digit controls are numbered from 1 while the index runs from 0.
            const auto items = at(std::string(field) + "_" + std::to_string(i + 1));
            ASSERT_EQ(items.size(), 2u) << field << " " << i;
            for (std::size_t copy = 0; copy < 2; ++copy) {
                // The gap of -5 mm pulls the second copy up, to 99 mm below the first instead of
                // 104.
                const double dy = copy == 0 ? 0 : kCopy - 5;
                EXPECT_EQ(items[copy].text, std::string(1, digits[i]));
                // Offsets are tenths of a millimetre. The third digit, with offset 95, is expected
                // at 7 + 68 + 9.5 = 84.5 mm.
                EXPECT_TRUE(near(mm(items[copy].at.x), kLeft + 68 + offsets[i] / 10.0));
                EXPECT_TRUE(near(mm(items[copy].at.y), kTop + y + dy));
                EXPECT_TRUE(near(mm(items[copy].at.width), 5) &&
                            near(mm(items[copy].at.height), 5));
                EXPECT_EQ(items[copy].font.face, "Courier New");
                EXPECT_EQ(items[copy].font.points, 10);
            }
        }
    }
    // The Part's offsets, in tenths of a millimetre.
    EXPECT_EQ(offsets, (std::array<std::int32_t, 26>{
                           0,   40,  95,  140, 185, 230, 290, 335, 380,  425,  485,  530,  575,
                           620, 680, 725, 770, 815, 875, 920, 965, 1010, 1070, 1115, 1160, 1205}));
    // Every other field at its place, the second copy 5 mm up.
    for (const Place& field : kFields) {
        const std::string name = field.control;
        // These two were printed digit by digit and checked above.
        if (name == "NUMER_DOBRO_X" || name == "NUMER_CIEZAR_X") {
            continue;
        }
        const auto items = at(name);
        ASSERT_EQ(items.size(), 2u) << name;
        EXPECT_TRUE(near(mm(items[1].at.y), kTop + field.y + kCopy - 5)) << name;
        EXPECT_TRUE(near(mm(items[1].at.x), kLeft + field.x)) << name;
    }
    // The fill characters go in front of the amount, five of them here, in the coupon's field as
    // well as the main one.
    EXPECT_EQ(at("KWOTA").front().text, "=====1 234,50");
    EXPECT_EQ(at("KWOTA_BIS").front().text, "=====1 234,50");
}

// The printed PDF as pdftotext reads it: each boxed digit inside its 5 mm box.
TEST_F(PrzelewTest, ThePdfPutsEachBoxedDigitInsideItsBox) {
    // A machine without the tool skips the test instead of failing it.
    if (std::system("command -v pdftotext > /dev/null 2>&1") != 0) {
        GTEST_SKIP() << "pdftotext is not installed";
    }
    option("DrukujNaOryginale", 1);
    option("RachunkiwKratkach", 1);
    // Preview is off, so that a PDF is written.
    print(40, "PW", {}, 0);
    std::vector<fs::path> pdfs;
    for (const auto& entry : fs::recursive_directory_iterator(dir_ / "printer")) {
        if (entry.path().extension() == ".pdf") {
            pdfs.push_back(entry.path());
        }
    }
    // With more than one PDF, or none, it would be unclear which file to measure.
    ASSERT_EQ(pdfs.size(), 1u);
    const fs::path html = dir_ / "bbox.html";
    ASSERT_EQ(
        std::system(("pdftotext -bbox '" + pdfs[0].string() + "' '" + html.string() + "'").c_str()),
        0);
    std::ifstream in(html);
    std::stringstream content;
    content << in.rdbuf();
    // Five groups: the four edges of a word in points and its text.
    const std::regex word(
        R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re");
    // Edges in millimetres from the page's top left corner, used for whole words and, further
    // down, for single glyphs.
    struct Word {
        double x0, y0, x1, y1;
        std::string text;
    };
    std::vector<Word> words;
    const std::string text = content.str();
    for (auto it = std::sregex_iterator(text.begin(), text.end(), word);
         it != std::sregex_iterator(); ++it) {
        // A point is 1/72 inch, so 72 points make 25.4 mm.
        const auto points = [](const std::string& v) { return std::stod(v) * 25.4 / 72; };
        words.push_back(
            {points((*it)[1]), points((*it)[2]), points((*it)[3]), points((*it)[4]), (*it)[5]});
    }
    // pdftotext may join close glyphs into one word: a word of several digits stands for its
    // digits, each a glyph of Courier 10 (0.6 em wide) spread evenly over the word.
    constexpr double kGlyph = 6 * 25.4 / 72;
    std::vector<Word> glyphs;
    for (const Word& w : words) {
        const std::size_t n = w.text.size();
        // The last glyph ends at the word's right edge, so the left edges are spread over the
        // width less one glyph. Two digits 4.5 mm apart make a word 4.5 + 2.117 mm wide, which
        // gives a step of 4.5 again. A word of one glyph keeps its own edges, which also avoids
        // dividing by zero.
        const double step = n > 1 ? (w.x1 - w.x0 - kGlyph) / static_cast<double>(n - 1) : 0;
        // This goes byte by byte, so Polish letters are split up. That does not disturb the search
        // below, which looks for single digits.
        for (std::size_t k = 0; k < n; ++k) {
            const double x0 = n > 1 ? w.x0 + static_cast<double>(k) * step : w.x0;
            glyphs.push_back({x0, w.y0, n > 1 ? x0 + kGlyph : w.x1, w.y1, w.text.substr(k, 1)});
        }
    }
    const auto offsets = digitOffsets();
    const std::string dobro = "55987654321098765432109876";
    for (std::size_t copy = 0; copy < 2; ++copy) {
        // The credited account's row is 35 mm from the top of the page in the first copy and 134
        // mm in the second.
        const double top = kTop + 23 + (copy == 0 ? 0 : kCopy - 5);
        for (std::size_t i = 0; i < 26; ++i) {
            const double left = kLeft + 68 + offsets[i] / 10.0;
            // The same digit occurs several times in the number, so the search asks for one of
            // that value lying wholly inside this box, within the tolerance.
            const bool inside = std::any_of(glyphs.begin(), glyphs.end(), [&](const Word& w) {
                return w.text == std::string(1, dobro[i]) && w.x0 >= left - kTolerance &&
                       w.x1 <= left + 5 + kTolerance && w.y0 >= top - kTolerance &&
                       w.y1 <= top + 5 + kTolerance;
            });
            EXPECT_TRUE(inside) << "digit " << i + 1 << " copy " << copy << " box " << left << ","
                                << top;
        }
    }
}

TEST_F(PrzelewTest, AnIbanWithLettersStaysUnboxed) {
    // Replaces the number on the document; the payer's account row stays as it was.
    sql("update DOKUMENT_FINANSOWY set NUMER_RACHUNKU='DE89370400440532013000' where "
        "ID_DOKUMENTU_FINANSOWEGO=40");
    option("DrukujNaOryginale", 1);
    option("RachunkiwKratkach", 1);
    print(40, "PW");
    // Letters do not go into the digit boxes, so the whole number is printed in one field although
    // the boxes are switched on. It is grouped after the country code, and no control digits from
    // the payer's account are put in front.
    const auto dobro = at("NUMER_DOBRO_X");
    ASSERT_EQ(dobro.size(), 2u);
    EXPECT_EQ(dobro.front().text, "DE 8937 0400 4405 3201 3000");
    EXPECT_TRUE(at("NUMER_DOBRO_X_1").empty());
}

TEST_F(PrzelewTest, AHundredCharacterNameGoesIntoTheAddressFields) {
    option("DrukujNaOryginale", 1);
    // The answer closes the warning about the name's length, and the form is printed after it.
    print(43, "PW", "answer\n");
    EXPECT_TRUE(told("Nazwa odbiorcy jest zbyt długa i nie mieści się na wydruku."));
    const auto line = [&](const char* control) { return at(control).front().text; };
    EXPECT_EQ(characterCount(line("NAZWA_DOBRO_BIS")), 59u);
    EXPECT_EQ(characterCount(line("ADRES_DOBRO_BIS")), 26u);
    // The three fields joined without blanks give the full name, broken inside words: "Ekspo" and
    // "rt", then "Sp" and "edycja". The payer's address has no room left in these fields.
    EXPECT_EQ(line("NAZWA_DOBRO_BIS") + line("ADRES_DOBRO_BIS") + line("ADRES_DOBRO1_BIS"),
              kLongName);
    // The coupon's name fields are narrower; both use 6 points here, also the one for the ordering
    // party.
    EXPECT_EQ(at("NAZWA_DOBRO").front().font.points, 6);
    EXPECT_EQ(at("NAZWA_CIEZAR").front().font.points, 6);
}

TEST_F(PrzelewTest, AReceiptPrintsTheVirtualAccountAndADepositItsAmountInWords) {
    // The sides turn round for a receipt: the number starting with 55, credited in the transfer
    // out, is now the debited one, and the virtual account takes the credited place.
    print(41, "BP");
    EXPECT_EQ(at("NUMER_DOBRO_X").front().text, "11 1111 2222 3333 4444 5555 6666");
    EXPECT_EQ(at("NUMER_CIEZAR_X").front().text, "55 9876 5432 1098 7654 3210 9876");
    EXPECT_EQ(at("NAZWA_DOBRO_BIS").front().text, "Hurtownia Test");

    // Each printout is read through the first text of a control, so the previous pages have to go
    // first.
    kept_.pages.clear();
    option("DrukujKontoZlec", 1);
    print(42, "PO");
    // With the option on, a deposit shows its amount in words where the debited account would be,
    // in the main part and on the coupon.
    EXPECT_EQ(at("NUMER_CIEZAR_X").front().text, vorrun::SLOWNIEKROTKO(123.45));
    EXPECT_EQ(at("NUMER_CIEZAR:2").front().text, vorrun::SLOWNIEKROTKO(123.45));

    kept_.pages.clear();
    // The option is still on from the deposit, so this shows that it does not touch a transfer
    // out.
    print(40, "PW");  // a transfer out still prints the account
    EXPECT_EQ(at("NUMER_CIEZAR_X").front().text, "12 1234 5678 9012 3456 7890 1234");
}

TEST_F(PrzelewTest, AnotherTypePrintsNothing) {
    print(40, "XX");
    // An unknown type ends quietly: no page and no message, although document 40 exists.
    EXPECT_TRUE(kept_.pages.empty());
    EXPECT_TRUE(screen_->transcript().empty());
}

}  // namespace
}  // namespace qv::finance

namespace qv::finance {
namespace {

class PrzelewWarTest : public testing::FinanceTest {
  protected:
    // Opens the option window with no variant yet. If the script saves, the new variant's id comes
    // back through the reference and the variant is loaded, so that the caller can read the stored
    // parameters. If a step of the script is refused, the exception leaves before anything is
    // loaded.
    std::string open(double report, const std::string& script) {
        double variant = 0;
        std::string name;
        run([&] { name = Przelew_War(report, variant, "Formularz"); }, script);
        if (variant > 0) {
            vorrun::INICJUJWARIANT(report, variant);
        }
        return name;
    }
};

TEST_F(PrzelewWarTest, TheGapIsOfferedForPreprintedPaperAndTheOrderingPartyFor117) {
    // The box for preprinted paper has not been ticked yet, so the gap field does not accept
    // input.
    EXPECT_THROW(open(112, "type ?PAR:ODSTEPODCINKOW -5\n"), win::InputRefused);
    // The choice of what stands for the ordering party is closed for report 112 and open for 117.
    EXPECT_THROW(open(112, "press ?DRUKUJKONTOZLEC:Radio2\n"), win::InputRefused);
    // The order matters: the preprinted paper box is ticked first, which opens the gap field for
    // the -5 typed next.
    open(117,
         "press ?PAR:DRUKUJNAORYGINALE\ntype ?PAR:ODSTEPODCINKOW -5\npress "
         "?DRUKUJKONTOZLEC:Radio2\ntype ?PAR:OD_GORY 12\npress ?OK\n");
    EXPECT_EQ(temba::GLOBALRESPONSE, temba::RequestCompleted);
    EXPECT_EQ(vorrun::WARTOSCPARAMETRU("DrukujNaOryginale"), "1");
    EXPECT_EQ(vorrun::WARTOSCPARAMETRU("OdstepOdcinkow"), "-5");
    // The second radio button is stored as 1, the value the deposit test sets directly to get the
    // amount in words.
    EXPECT_EQ(vorrun::WARTOSCPARAMETRU("DrukujKontoZlec"), "1");
    EXPECT_EQ(vorrun::WARTOSCPARAMETRU("Margines górny"), "12");
}

}  // namespace
}  // namespace qv::finance
