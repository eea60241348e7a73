// The start window's statement templates.

#include "wizard/templates.h"

#include <array>
#include <cstdlib>

#include "platform/db/connection.h"
#include "platform/temba/fixed_text.h"
#include "platform/temba/globals.h"
#include "platform/vorrun/free_sql.h"
#include "platform/vorrun/rights.h"
#include "wizard/model.h"
#include "wizard/statement_rows.h"

namespace qv::wizard {
namespace {

// Builds one of fifteen ready-made statements in the shared field list Q1 and options QU1.
// zastosujSzablon empties both, writes the common settings, lays the template's title, description
// and options over them, and hands its fields one by one to dodajPoleSzablonu, which completes
// each from the catalogue table POLEKREATORA and appends it. The order of these steps matters,
// because template options overwrite common ones and a field's place is taken from the size Q1 has
// at that moment.
constexpr std::string_view kArt = "Artykuł";
// The group names are compared with TABELA in the catalogue query, so a spelling that differs from
// the catalogue's makes the field drop out without a message.
constexpr std::string_view kKat = "Kategoria asortymentowa";
constexpr std::string_view kDm = "Dokument magazynowy";
constexpr std::string_view kDh = "Dokument handlowy";
constexpr std::string_view kKon = "Kontrahent";
constexpr std::string_view kPoz = "Pozycja dokumentu";
constexpr std::string_view kPd = "Pozycja dostawy";

// The sort marks go to SORTOWANIE and the sum marks to TOTAL; kComputed makes LevelSums::total
// derive the figure from other sums.
constexpr std::uint8_t kAsc = 1, kDesc = 2, kSum = 1, kComputed = 10;

struct Field {
    std::string_view group;
    std::string_view code;
    std::string_view caption = {};
    std::uint8_t sort = 0;
    std::uint8_t sum = 0;
    // Zero is a width of its own and not a request for the catalogue's; only a negative number is
    // that.
    std::int32_t width = -1;  // the catalogue's
};
using Fields = std::vector<Field>;

// Options a template sets over the common ones; -1 keeps the common value.
struct Options {
    // The members are int so that "not set" differs from 0: templates 3 and 4 need FILTR6 = 0 to
    // undo the common 1.
    int GRUPUJ2 = -1, GRUPUJ3 = -1, LP3 = -1, POMINPOZYCJE3 = -1, FILTR1 = -1, FILTR3 = -1,
        FILTR4 = -1, FILTR6 = -1, ZAPYTAJID1 = -1;
};

// The texts are views of string literals and nothing here owns them; a view of a temporary string
// would dangle once the tables are built.
struct Template {
    std::string_view title;
    std::vector<std::string_view> description;
    Options options;
    Fields fields;
};

constexpr std::string_view kSalesNet = "Cena sprzedaży netto";
constexpr std::string_view kSalesGross = "Cena sprzedaży brutto";
constexpr std::string_view kTradeNumber = "Numer dokumentu handlowego";

// The second list follows the first in order, which becomes the order of the fields in Q1.
Fields joined(Fields first, const Fields& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// The receipts and issues list up to the net value (templates 3, 4 and 7).
Fields documentFields() {
    // The unit price carries no sum mark in this list; quantity and net value do.
    return {{kKat, "kat.Nazwa"},
            {kArt, "art.Nazwa1", {}, 0, 0, 180},
            {kArt, "art.NrKatalogowy"},
            {kDm, "dm.Numer", "Numer dokumentu magazynowego"},
            {kDm, "dm.DatawystawieniaSys"},
            {kDh, "dh.Numer", kTradeNumber},
            {kPoz, "poz.Ilosc", {}, 0, kSum},
            {kPoz, "poz.Jednostka", "J.m."},
            {kPoz, "poz.CenaNetto"},
            {kPoz, "poz.WartoscNetto", {}, 0, kSum}};
}

// The sales analysis up to the net value (templates 5, 6 and 14).
Fields salesFields() {
    return {{kKat, "kat.Nazwa"},
            {kArt, "art.Nazwa1", {}, 0, 0, 180},
            {kArt, "art.NrKatalogowy"},
            {kDh, "dh.Numer", kTradeNumber},
            {kDh, "dh.DataWystawieniaSys"},
            {kKon, "kon.Nazwa", "Kontrahent"},
            {kPoz, "poz.Ilosc", {}, 0, kSum},
            {kPoz, "poz.Jednostka", "J.m."},
            {kPoz, "poz.CenaNetto"},
            {kPoz, "poz.WartoscNetto", {}, 0, kSum}};
}

// All four codes are purchase fields, so without the right the whole block drops out. The computed
// margin and markup also need poz.WartoscNetto marked as summed in the list this one is joined to.
Fields profitFields() {
    return {{kPoz, "poz.WartoscZakupuNetto", {}, 0, kSum},
            {kPoz, "poz.MarzaNaPozycji", {}, 0, kComputed},
            {kPoz, "poz.NarzutNaPozycji", {}, 0, kComputed},
            {kPoz, "poz.ZyskNetto", {}, 0, kSum}};
}

// The ranking's fields after the category (templates 11 to 13).
Fields rankingFields(std::uint8_t valueSort, std::uint8_t profitSort) {
    // The caller passes kDesc for the value or for the profit and 0 for the other, which decides
    // what the ranking is ordered by. The price is computed as net value over quantity, so both of
    // those must keep their sum marks.
    return {{kArt, "art.Nazwa1", {}, 0, 0, 147},
            {kArt, "art.NrKatalogowy", {}, 0, 0, 64},
            {kPoz, "poz.Ilosc", {}, 0, kSum},
            {kPoz, "poz.CenaNetto", {}, 0, kComputed},
            {kPoz, "poz.WartoscNetto", {}, valueSort, kSum},
            {kPoz, "poz.WartoscZakupuNetto", {}, 0, kSum},
            {kPoz, "poz.MarzaNaPozycji", {}, 0, kComputed},
            {kPoz, "poz.NarzutNaPozycji", {}, 0, kComputed},
            {kPoz, "poz.ZyskNetto", {}, profitSort, kSum}};
}

constexpr std::string_view kSalesLine1 =
    "Raport bazuje na pozycjach dokumentów handlowych: faktury, paragony, korekty.";
constexpr std::string_view kSalesLine2 = "Zawiera towary oraz usługi.";

std::vector<Template> buildTemplates() {
    // Designated initialisers must keep the order in which Options declares its members. Templates
    // 5 and 14 use this set as it is, and template 6 starts from it.
    const Options sales{.GRUPUJ2 = 1, .GRUPUJ3 = 1, .FILTR1 = 2, .FILTR4 = 1};
    // Shared by templates 12 and 13, which rank with the category grouping on; template 11 spells
    // out the same options without GRUPUJ2.
    const Options ranking{.GRUPUJ2 = 1, .LP3 = 1, .POMINPOZYCJE3 = 1, .FILTR1 = 2, .FILTR4 = 1};
    // The position in this vector is the template number that otherTemplates() and the callers
    // use. A new template belongs at the end, with kTemplateCount raised; one inserted in the
    // middle would shift the numbers after it.
    std::vector<Template> t;
    // Template 0. Its purchase price is dropped without the right and the sales price moves up:
    // with a complete catalogue and no warehouse field it gets KOLEJNOSC 8 instead of 9.
    t.push_back({"Lista towarów i usług",
                 {},
                 {.GRUPUJ2 = 1, .LP3 = 1},
                 {{kKat, "kat.Nazwa"},
                  {kArt, "art.Nazwa1", {}, kAsc},
                  {kArt, "art.NrKatalogowy"},
                  {kArt, "art.NrHandlowy"},
                  {kArt, "art.PLU"},
                  {kArt, "art.SWWKU"},
                  {kArt, "art.PKWIU"},
                  {kArt, "art.CenaNettoZakupu"},
                  {kArt, "art.CenaNettoSprzedazyDomyslna", kSalesNet, 0, 0, 60}}});
    t.push_back({"Oferta handlowa",
                 {},
                 {.GRUPUJ2 = 1, .LP3 = 1},
                 {{kKat, "kat.Nazwa"},
                  {kArt, "art.Nazwa1", {}, kAsc},
                  {kArt, "art.NrKatalogowy"},
                  {kArt, "art.CenaNettoSprzedazyDomyslna", kSalesNet, 0, 0, 60},
                  {kArt, "art.CenaBruttoSprzedazyDomyslna", kSalesGross, 0, 0, 60}}});
    // Template 2 shares its title with template 1 but takes names and prices from the ind. codes
    // and sets ZAPYTAJID1. The article's own name stays in the statement with width 0, and the
    // sort mark moves to the individual name.
    t.push_back({"Oferta handlowa",
                 {},
                 {.GRUPUJ2 = 1, .LP3 = 1, .ZAPYTAJID1 = 1},
                 {{kKat, "kat.Nazwa"},
                  {kArt, "art.Nazwa1", {}, 0, 0, 0},
                  {kArt, "ind.NazwaIndywidualna", "Nazwa artykułu", kAsc},
                  {kArt, "ind.NrKatalogowyIndywidualny", "Indeks katalogowy"},
                  {kArt, "ind.CenaNettoSprzedazyIndywidualna", kSalesNet, 0, 0, 60},
                  {kArt, "ind.CenaBruttoSprzedazyIndywidualna", kSalesGross, 0, 0, 60}}});
    t.push_back({"Zestawienie przychodowe",
                 {},
                 {.GRUPUJ2 = 1, .GRUPUJ3 = 1, .FILTR1 = 1, .FILTR6 = 0},
                 joined(documentFields(), {{kPoz, "poz.Pozostalo", {}, 0, kSum}})});
    // Template 4 differs from template 3 in FILTR1 and in ending with the profit fields instead of
    // poz.Pozostalo.
    t.push_back({"Zestawienie rozchodowe",
                 {},
                 {.GRUPUJ2 = 1, .GRUPUJ3 = 1, .FILTR1 = 2, .FILTR6 = 0},
                 joined(documentFields(), profitFields())});
    t.push_back({"Analiza sprzedaży",
                 {kSalesLine1, kSalesLine2},
                 sales,
                 joined(salesFields(), profitFields())});
    Options corrections = sales;
    // Only the copy is changed, so the sales options stay intact for template 14 below.
    corrections.FILTR3 = 2;
    t.push_back({"Analiza korekt",
                 {"Raport bazuje na pozycjach korekt dokumentów handlowych: faktury, paragony, "
                  "korekty.",
                  kSalesLine2},
                 corrections,
                 joined(salesFields(), profitFields())});
    // Template 7 has the fields and options of template 3 with FILTR3 = 2 added.
    t.push_back({"Analiza zwrotów do zakupów",
                 {"Raport bazuje na pozycjach korekt do dokumentów zakupu.", "Nie zawiera usług."},
                 {.GRUPUJ2 = 1, .GRUPUJ3 = 1, .FILTR1 = 1, .FILTR3 = 2, .FILTR6 = 0},
                 joined(documentFields(), {{kPoz, "poz.Pozostalo", {}, 0, kSum}})});
    // The hz1, hz2 and hz3 codes repeat the same two field names, so the captions given here are
    // what tells the opening, closing and change columns apart.
    t.push_back({"Zestawienie ilościowo-wartościowe",
                 {"Raport przedstawia wartości magazynu w rzeczywistych cenach zakupu.",
                  "Stan i wartość początkowa oznaczają stan i wartość magazynu na początek "
                  "wprowadzonego zakresu dat.",
                  "Zestawienie nie zawiera usług."},
                 {.GRUPUJ2 = 1, .LP3 = 1, .FILTR6 = 0},
                 {{kKat, "kat.Nazwa"},
                  {kArt, "art.Nazwa1", {}, kAsc},
                  {kArt, "art.NrKatalogowy"},
                  {kArt, "art.Stan", "Stan aktualny", 0, kSum},
                  {kArt, "hz1.StanArtykulu", "Stan początkowy", 0, kSum},
                  {kArt, "hz1.WartoscArtykulu", "Wartość początkowa", 0, kSum},
                  {kArt, "hz2.StanArtykulu", "Stan końcowy", 0, kSum},
                  {kArt, "hz2.WartoscArtykulu", "Wartość końcowa", 0, kSum},
                  {kArt, "hz3.StanArtykulu", "Zmiana stanu", 0, kSum},
                  {kArt, "hz3.WartoscArtykulu", "Zmiana wartości", 0, kSum}}});
    t.push_back({"Stan magazynu",
                 {},
                 {.GRUPUJ2 = 1, .LP3 = 1, .FILTR6 = 0},
                 {{kKat, "kat.Nazwa"},
                  {kArt, "art.Nazwa1", {}, kAsc},
                  {kArt, "art.NrKatalogowy"},
                  {kArt, "art.CenaNettoZakupu"},
                  {kArt, "art.CenaNettoSprzedazyDomyslna", kSalesNet, 0, 0, 60},
                  {kArt, "art.Stan", {}, 0, kSum}}});
    // Template 10 marks the price as computed, unlike the sales lists; the quantity and net value
    // it is derived from are summed in the same list.
    t.push_back({"Analiza obrotów pozycji asortymentowych",
                 {kSalesLine1, kSalesLine2},
                 {.GRUPUJ2 = 1, .POMINPOZYCJE3 = 1, .FILTR1 = 2, .FILTR4 = 1},
                 joined({{kKat, "kat.Nazwa"},
                         {kArt, "art.Nazwa1", {}, kAsc, 0, 164},
                         {kArt, "art.NrKatalogowy", {}, 0, 0, 69},
                         {kPoz, "poz.Ilosc", {}, 0, kSum},
                         {kPoz, "poz.CenaNetto", {}, 0, kComputed},
                         {kPoz, "poz.WartoscNetto", {}, 0, kSum}},
                        profitFields())});
    // Template 11 has no category field, in line with its ranking across categories.
    t.push_back({"Ranking pozycji asortymentowych",
                 {kSalesLine1, kSalesLine2, "Ranking opiera sie na wysokości obrotu.",
                  "Ranking nie odbywa sie w ramach kategorii asortymentowych."},
                 {.LP3 = 1, .POMINPOZYCJE3 = 1, .FILTR1 = 2, .FILTR4 = 1},
                 rankingFields(kDesc, 0)});
    t.push_back({"Ranking pozycji asortymentowych",
                 {kSalesLine1, kSalesLine2, "Ranking opiera sie na wysokości zysku netto."},
                 ranking,
                 joined({{kKat, "kat.Nazwa"}}, rankingFields(0, kDesc))});
    // Template 13 differs from template 12 in ordering by net value instead of profit, and in its
    // description.
    t.push_back({"Ranking pozycji asortymentowych",
                 {kSalesLine1, kSalesLine2, "Ranking opiera sie na wysokości obrotu.",
                  "Ranking odbywa sie w ramach kategorii asortymentowych."},
                 ranking,
                 joined({{kKat, "kat.Nazwa"}}, rankingFields(kDesc, 0))});
    // The purchase value gets another caption but keeps its code. LevelSums looks sums up by code,
    // so the margin is still computed from it.
    t.push_back({"Analiza sprzedaży z wyszczególnieniem pozycji dostaw",
                 {kSalesLine1, kSalesLine2, "Pokazuje dostawy, z których nastąpiła sprzedaż."},
                 sales,
                 joined(salesFields(),
                        {{kPd, "pd.CenaNetto", "Cena netto z dostawy"},
                         {kPoz, "poz.WartoscZakupuNetto", "Wartość netto z dostawy", 0, kSum},
                         {kPoz, "poz.MarzaNaPozycji", {}, 0, kComputed},
                         {kPoz, "poz.ZyskNetto", {}, 0, kSum}})});
    return t;
}

const std::vector<Template>& templates() {
    // Built at the first call and kept until the program ends, so references to a template stay
    // valid.
    static const std::vector<Template> all = buildTemplates();
    return all;
}

void set(std::uint8_t& option, int value) {
    // Zero is a real setting and is written; only a negative value leaves the common one.
    if (value >= 0) {
        option = static_cast<std::uint8_t>(value);
    }
}

// An option added to Options needs its own line here too, or the value a template gives it is
// silently ignored.
void applyOptions(const Options& o) {
    QU1Group& q = QU1();
    set(q.GRUPUJ2, o.GRUPUJ2);
    set(q.GRUPUJ3, o.GRUPUJ3);
    set(q.LP3, o.LP3);
    set(q.POMINPOZYCJE3, o.POMINPOZYCJE3);
    set(q.FILTR1, o.FILTR1);
    set(q.FILTR3, o.FILTR3);
    set(q.FILTR4, o.FILTR4);
    set(q.FILTR6, o.FILTR6);
    set(q.ZAPYTAJID1, o.ZAPYTAJID1);
}

std::string description(const std::vector<std::string_view>& lines) {
    std::string text;
    for (std::string_view line : lines) {
        // The break goes between lines only: two lines give one break, and a template without a
        // description gives an empty text.
        if (!text.empty()) {
            text += "\r\n";
        }
        text += line;
    }
    return text;
}

void commonSettings(std::uint8_t zakres) {
    QU1Group& q = QU1();
    q.ZRODLO = "Artykuł";
    q.RODZAJRAPORTU = 0;
    q.ROZMIARNAGLOWKA = 1;
    q.SZEROKOSCLP = 21;
    // FILTR6 starts at 1 here, and templates 3, 4, 7, 8 and 9 set it back to 0.
    q.FILTR5 = q.FILTR6 = q.FILTR7 = q.FILTR8 = q.FILTR9 = 1;
    q.FILTR0 = zakres;
    if (zakres == 2) {
        // The warehouse name goes in before the template's own fields, so it gets KOLEJNOSC 1 and
        // the category follows with 2. The warehouse grouping switched on below finds its column
        // by this code.
        dodajPoleSzablonu("Magazyn", "mag.Nazwa", {}, 0, 0, -1);
        q.GRUPUJ1 = 1;
    }
}

bool purchaseFieldRefused(std::string_view code) {
    // isPurchaseField takes a whole entry but looks only at KOD, so a probe with just the code
    // will do. The right is asked for only when the code is a purchase one.
    Q1Entry probe;
    probe.KOD = std::string(code);
    return isPurchaseField(probe) &&
           vorrun::POBIERZUPRAWNIENIE("ArtykCenOZ", temba::glo().ID_MAGAZYNU) != 1;
}

}  // namespace

const std::vector<TemplateChoice>& otherTemplates() {
    // The order is that of the window, not of the numbers: the second row is template 14. A choice
    // must be turned into a template through its number, never through its row.
    static const std::vector<TemplateChoice> list = {
        {"Analiza sprzedaży (na podstawie dokumentów handlowych)", 5},
        {"Analiza sprzedaży z rozbiciem na dostawy (na podstawie dokumentów handlowych)", 14},
        {"Analiza zwrotów do sprzedaży (na podstawie korekt do dokumentów handlowych)", 6},
        {"Analiza zwrotów do zakupów (na podstawie korekt do dokumentów)", 7},
        {"Zestawienie ilościowo-wartościowe", 8},
        {"Aktualny stan magazynu", 9},
        {"Analiza obrotów pozycji asortymentowych", 10},
        {"Ranking pozycji asortymentowych ze względu na wysokość obrotów", 11},
        {"Ranking pozycji asortymentowych ze względu na wysokość zysku", 12},
        {"Ranking pozycji asortymentowych ze względu na wysokość obrotów (w kategoriach)", 13},
    };
    return list;
}

bool dodajPoleSzablonu(std::string_view group, std::string_view code, std::string_view caption,
                       std::uint8_t sort, std::uint8_t sum, std::int32_t width) {
    if (purchaseFieldRefused(code)) {
        return false;
    }
    // Needs a current connection. Group and code together identify the field, and if several
    // catalogue rows match, the first one read is used.
    auto cursor = db::currentConnection()->run(
        "select NAZWAPOLA, NAZWAPOLA_VIEW, TYPDANYCH, MASKA, PODLEGA_WARUNKOM, SZEROKOSCKOLUMNY "
        "from POLEKREATORA where TABELA=" +
        vorrun::sqlText(group) + " and KOD=" + vorrun::sqlText(code));
    if (!cursor->next()) {
        return false;
    }
    Q1Entry f;
    // The cuts keep the catalogue's texts within fixed lengths, 100 for the caption in use and 200
    // for the view name.
    f.NAZWAPOLA = temba::cutString(caption.empty() ? cursor->text(0) : caption, 100);
    f.NAZWAPOLA_VIEW = temba::cutString(cursor->text(1), 200);
    f.TYPDANYCH = temba::cutString(cursor->text(2), 20);
    f.MASKA = temba::cutString(cursor->text(3), 20);
    f.PODLEGA_WARUNKOM = static_cast<std::uint8_t>(std::atoi(cursor->text(4).c_str()));
    // A given 180 replaces the catalogue's width, 0 is kept as 0, and -1 falls back to the
    // catalogue, where a text that is no number gives 0.
    f.SZEROKOSCKOLUMNY = width >= 0 ? width : std::atoi(cursor->text(5).c_str());
    f.TABELA = std::string(group);
    f.KOD = std::string(code);
    f.SORTOWANIE = sort;
    f.TOTAL = sum;
    // Whole numbers, decimals and dates get alignment 2, every other type 0.
    f.WYROWNANIE = (f.TYPDANYCH == "int" || f.TYPDANYCH == "dec" || f.TYPDANYCH == "data") ? 2 : 0;
    // Counted before the field is appended, so places start at 1 and stay without gaps when an
    // earlier field was left out.
    f.KOLEJNOSC = static_cast<std::int32_t>(Q1().size() + 1);
    Q1().push_back(std::move(f));
    return true;
}

void zastosujSzablon(std::int32_t number, std::uint8_t zakres) {
    Q1().clear();
    QU1() = QU1Group{};
    commonSettings(zakres);
    // The check comes after the common settings, so an unknown number leaves a statement without a
    // title or template fields, though with the warehouse field when zakres is 2.
    if (number < 0 || number >= kTemplateCount) {
        return;
    }
    const Template& t = templates()[static_cast<std::size_t>(number)];
    QU1().NAGLOWEKRAPORTU = std::string(t.title);
    QU1().OPISNAGLOWKARAPORTU = description(t.description);
    // Must follow commonSettings, whose values it overwrites.
    applyOptions(t.options);
    for (const Field& f : t.fields) {
        // A field left out does not stop the template; the next ones close up behind it.
        dodajPoleSzablonu(f.group, f.code, f.caption, f.sort, f.sum, f.width);
    }
}

}  // namespace qv::wizard
