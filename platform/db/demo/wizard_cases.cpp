// The report wizard's data: its field catalogue (POLEKREATORA), the classifier fields it offers
// with the positions' classifier columns (PD_Pozycja_dokumentu_magazynowego), the user's
// configured separator of text exports, and saved wizard reports of kind 3 under
// "QD_AnalArtykulu": a sales analysis grouped by category and article with the margin
// computed, a quantity-and-value statement with the historical-stock columns, an XLS, a CSV and
// a text export, and an offer that asks for its contractor before it runs.
//
// This runs after everything else with a random stream of its own and new ids only, so that
// the rest of the database stays as the same seed made it before.

#include <string>
#include <vector>

#include "platform/db/demo/bulk_insert.h"
#include "platform/db/demo/generator_parts.h"

namespace qv::db::demo {
namespace {

// XORed with the run's seed, this gives the wizard data its own repeatable sequence: the same seed
// yields the same lots. In this class only writeClassifiers draws from it, so a new value changes
// which lot numbers come out and nothing else.
constexpr std::uint64_t kWizardStream = 0x6B726561746F7221ULL;

// A field of the catalogue.
struct Field {
    // Group and code together are the key by which catalogued() finds a field. The caption cannot
    // serve, as "Numer dokumentu" and "Jednostka" each stand in two groups.
    const char* group;
    const char* code;
    const char* caption;
    // Mostly the same text as the code, but not for the classifier columns: PD_POZ.POLE1 is the
    // code of a field whose expression is pd_poz.Partia. Both are stored, the expression in
    // NAZWAPOLA_VIEW and the code in KOD.
    const char* expression;
    // One of "char", "dec" or "data" in the table below. writeStatement derives the column's
    // alignment from it.
    const char* type;
    // The default column width, which a saved report takes unless its Chosen entry gives one of
    // its own.
    int width;
    const char* picture;
    // 1 or 0, written to PODLEGA_WARUNKOM both in the catalogue and in every saved field that is
    // copied from it.
    int conditions;
};

constexpr const char* kArt = "Artykuł";
constexpr const char* kPoz = "Pozycja dokumentu";
constexpr const char* kMoney = "n-14_`2";
constexpr const char* kQuantity = "n-14_`3";
constexpr const char* kPercent = "n-10_`2";

// The order of rows matters: writeCatalogue numbers them from 1 as they stand, so a row inserted
// in the middle shifts the ID_POLA of all that follow. Saved reports are not affected, as they
// look fields up by group and code.
const Field kCatalogue[] = {
    {"Magazyn", "mag.Nazwa", "Nazwa magazynu", "mag.Nazwa", "char", 100, "s50", 1},
    {"Magazyn", "mag.Symbol", "Symbol magazynu", "mag.Symbol", "char", 30, "s10", 1},
    {"Kategoria asortymentowa", "kat.Nazwa", "Kategoria", "kat.Nazwa", "char", 100, "s50", 1},
    {"Kategoria wielopoziomowa", "kattree.Nazwa", "Kategoria wielopoziomowa", "kattree.Nazwa",
     "char", 100, "s50", 1},
    {"Kategoria wielopoziomowa", "kattree.KodTree", "Kod kategorii", "kattree.KodTree", "char", 60,
     "s40", 1},
    {kArt, "art.Nazwa1", "Nazwa artykułu", "art.Nazwa1", "char", 150, "s100", 1},
    {kArt, "art.Nazwa2", "Druga nazwa", "art.Nazwa2", "char", 100, "s100", 1},
    {kArt, "art.NrKatalogowy", "Indeks katalogowy", "art.NrKatalogowy", "char", 60, "s30", 1},
    {kArt, "art.NrHandlowy", "Indeks handlowy", "art.NrHandlowy", "char", 60, "s30", 1},
    {kArt, "art.KodKreskowy", "Kod kreskowy", "art.KodKreskowy", "char", 60, "s20", 1},
    {kArt, "art.PLU", "PLU", "art.PLU", "char", 30, "s10", 1},
    {kArt, "art.SWWKU", "SWW/KU", "art.SWWKU", "char", 40, "s20", 1},
    {kArt, "art.PKWIU", "PKWiU", "art.PKWIU", "char", 40, "s20", 1},
    {kArt, "art.Rodzaj", "Rodzaj artykułu", "art.Rodzaj", "char", 50, "s20", 1},
    {kArt, "art.Jednostka", "Jednostka", "art.Jednostka", "char", 25, "s10", 1},
    {kArt, "art.JednostkaPodstawowa", "Jednostka podstawowa", "art.JednostkaPodstawowa", "char", 25,
     "s10", 0},
    {kArt, "art.CenaNettoZakupu", "Cena zakupu netto", "art.CenaNettoZakupu", "dec", 50, kMoney, 1},
    {kArt, "art.CenaBruttoZakupu", "Cena zakupu brutto", "art.CenaBruttoZakupu", "dec", 50, kMoney,
     1},
    {kArt, "art.CenaNettoSprzedazyDomyslna", "Domyślna cena sprzedaży netto",
     "art.CenaNettoSprzedazyDomyslna", "dec", 50, kMoney, 1},
    {kArt, "art.CenaBruttoSprzedazyDomyslna", "Domyślna cena sprzedaży brutto",
     "art.CenaBruttoSprzedazyDomyslna", "dec", 50, kMoney, 1},
    {kArt, "art.CenaNettoSprzedazyWybrana", "Cena sprzedaży netto (wybrana)",
     "art.CenaNettoSprzedazyWybrana", "dec", 50, kMoney, 1},
    {kArt, "art.CenaBruttoSprzedazyWybrana", "Cena sprzedaży brutto (wybrana)",
     "art.CenaBruttoSprzedazyWybrana", "dec", 50, kMoney, 1},
    {kArt, "art.WalutaWybranejCenySprzedazy", "Waluta ceny sprzedaży",
     "art.WalutaWybranejCenySprzedazy", "char", 25, "s3", 0},
    {kArt, "art.Stan", "Stan", "art.Stan", "dec", 45, kQuantity, 1},
    {kArt, "ind.NazwaIndywidualna", "Nazwa indywidualna", "ind.NazwaIndywidualna", "char", 150,
     "s100", 1},
    {kArt, "ind.NrKatalogowyIndywidualny", "Indeks indywidualny", "ind.NrKatalogowyIndywidualny",
     "char", 60, "s30", 1},
    {kArt, "ind.CenaNettoSprzedazyIndywidualna", "Cena indywidualna netto",
     "ind.CenaNettoSprzedazyIndywidualna", "dec", 50, kMoney, 1},
    {kArt, "ind.CenaBruttoSprzedazyIndywidualna", "Cena indywidualna brutto",
     "ind.CenaBruttoSprzedazyIndywidualna", "dec", 50, kMoney, 1},
    {kArt, "art.WalutaIndywidualnejCenySprzedazy", "Waluta ceny indywidualnej",
     "art.WalutaIndywidualnejCenySprzedazy", "char", 25, "s3", 0},
    {kArt, "hz1.StanArtykulu", "Stan początkowy", "hz1.StanArtykulu", "dec", 45, kQuantity, 0},
    {kArt, "hz1.WartoscArtykulu", "Wartość początkowa", "hz1.WartoscArtykulu", "dec", 50, kMoney,
     0},
    {kArt, "hz2.StanArtykulu", "Stan końcowy", "hz2.StanArtykulu", "dec", 45, kQuantity, 0},
    {kArt, "hz2.WartoscArtykulu", "Wartość końcowa", "hz2.WartoscArtykulu", "dec", 50, kMoney, 0},
    {kArt, "hz3.StanArtykulu", "Zmiana stanu", "hz3.StanArtykulu", "dec", 45, kQuantity, 0},
    {kArt, "hz3.WartoscArtykulu", "Zmiana wartości", "hz3.WartoscArtykulu", "dec", 50, kMoney, 0},
    {"Dokument magazynowy", "dm.Numer", "Numer dokumentu", "dm.Numer", "char", 60, "s30", 1},
    {"Dokument magazynowy", "dm.DatawystawieniaSys", "Data dokumentu", "dm.DatawystawieniaSys",
     "data", 45, "d17", 1},
    {"Dokument magazynowy", "dm.Sygnatura", "Rodzaj dokumentu", "dm.Sygnatura", "char", 25, "s5",
     1},
    {"Dokument handlowy", "dh.Numer", "Numer dokumentu", "dh.Numer", "char", 60, "s30", 1},
    {"Dokument handlowy", "dh.DataWystawieniaSys", "Data wystawienia", "dh.DataWystawieniaSys",
     "data", 45, "d17", 1},
    {"Dokument handlowy", "dh.FormaPlatnosci", "Forma płatności", "dh.FormaPlatnosci", "char", 45,
     "s20", 1},
    {"Kontrahent", "kon.Nazwa", "Nazwa kontrahenta", "kon.Nazwa", "char", 80, "s100", 1},
    {"Kontrahent", "kon.NIP", "NIP", "kon.NIP", "char", 50, "s20", 1},
    {"Kontrahent", "kon.Miejscowosc", "Miejscowość", "kon.Miejscowosc", "char", 60, "s50", 1},
    {kPoz, "poz.DataSys", "Data pozycji", "poz.DataSys", "data", 45, "d17", 1},
    {kPoz, "poz.Ilosc", "Ilość", "poz.Ilosc", "dec", 40, kQuantity, 1},
    {kPoz, "poz.Jednostka", "Jednostka", "poz.Jednostka", "char", 20, "s10", 1},
    {kPoz, "poz.CenaNetto", "Cena netto", "poz.CenaNetto", "dec", 45, kMoney, 1},
    {kPoz, "poz.CenaBrutto", "Cena brutto", "poz.CenaBrutto", "dec", 45, kMoney, 1},
    {kPoz, "poz.WartoscNetto", "Wartość netto", "poz.WartoscNetto", "dec", 50, kMoney, 1},
    {kPoz, "poz.WartoscBrutto", "Wartość brutto", "poz.WartoscBrutto", "dec", 50, kMoney, 1},
    {kPoz, "poz.WartoscZakupuNetto", "Wartość zakupu netto", "poz.WartoscZakupuNetto", "dec", 50,
     kMoney, 1},
    {kPoz, "poz.WartoscZakupuBrutto", "Wartość zakupu brutto", "poz.WartoscZakupuBrutto", "dec", 50,
     kMoney, 1},
    {kPoz, "poz.ZyskNetto", "Zysk netto", "poz.ZyskNetto", "dec", 50, kMoney, 1},
    {kPoz, "poz.MarzaNaPozycji", "Marża %", "poz.MarzaNaPozycji", "dec", 35, kPercent, 1},
    {kPoz, "poz.NarzutNaPozycji", "Narzut %", "poz.NarzutNaPozycji", "dec", 35, kPercent, 1},
    {kPoz, "poz.Pozostalo", "Pozostało", "poz.Pozostalo", "dec", 40, kQuantity, 1},
    {kPoz, "PD_POZ.POLE1", "Partia", "pd_poz.Partia", "char", 40, "s20", 1},
    {kPoz, "PD_POZ.POLE2", "Kolor", "pd_poz.Kolor", "char", 40, "s20", 1},
    {"Pozycja dostawy", "pd.Ilosc", "Ilość z dostawy", "pd.Ilosc", "dec", 40, kQuantity, 1},
    {"Pozycja dostawy", "pd.CenaNetto", "Cena netto z dostawy", "pd.CenaNetto", "dec", 45, kMoney,
     1},
    {"Pozycja dostawy", "pd.CenaBrutto", "Cena brutto z dostawy", "pd.CenaBrutto", "dec", 45,
     kMoney, 1},
    {"Pozycja dostawy", "pd.WartoscNetto", "Wartość netto z dostawy", "pd.WartoscNetto", "dec", 50,
     kMoney, 1},
    {"Pozycja dostawy", "pd.WartoscBrutto", "Wartość brutto z dostawy", "pd.WartoscBrutto", "dec",
     50, kMoney, 1},
};

// Scans the table from the top and returns the first row where both texts match exactly, case
// included, or nullptr if there is none. Wrapping one side in std::string makes the comparison go
// by content rather than by pointer. Neither argument may be null. The result points into the
// constant table, so it stays valid and needs no release.
const Field* catalogued(const char* group, const char* code) {
    for (const Field& field : kCatalogue) {
        if (std::string(field.group) == group && std::string(field.code) == code) {
            return &field;
        }
    }
    return nullptr;
}

// A chosen field of a saved report: the catalogue's with the template's changes.
struct Chosen {
    // The reports below fill this struct by position, as in {kArt, "art.Nazwa1", 0, 0, nullptr,
    // 180}, so the members must keep their order, and a new one belongs at the end.
    const char* group;
    const char* code;
    int sort = 0;
    // Stored as given in TOTAL. The reports use 1 for columns such as quantity and value, and 10
    // for the margin and markup percentages, which cannot simply be added up.
    int total = 0;
    // Null keeps the catalogue's caption.
    const char* caption = nullptr;
    // Any negative value keeps the catalogue's width. Zero is a real override and is stored as 0,
    // which offerForContractor uses for art.Nazwa1.
    int width = -1;
    const char* condition = "";
};

// The options a saved report sets; the rest are 0.
struct Options {
    // The reports set these members with designated initializers, which C++ requires in
    // declaration order, so moving a member breaks callers that name it. Name and title have no
    // default and are joined into SQL text, so whatever is used must be non-null.
    const char* name;
    const char* title;
    // 0 in the reports without a file; 1, 2 and 3 go with the .xls, .csv and .txt file names
    // below.
    int kind = 0;  // RODZAJRAPORTU
    int grupuj1 = 0, grupuj2 = 0, grupuj3 = 0;
    // filtr6 starts at 1, not 0. The two stock reports, quantityAndValue and stockToSpreadsheet,
    // are the ones that switch it off.
    int filtr1 = 0, filtr4 = 0, filtr6 = 1;
    int lp3 = 0;
    int askContractor = 0;
    int captions = 0;
    const char* file = "";
    const char* description = "";
};

class WizardCases {
  public:
    // The column lists given here fix the argument order for every later row() call on the two
    // inserts. A column added or moved here must be moved in writeCatalogue or writeStatement as
    // well.
    explicit WizardCases(Run& run)
        : run_(run),
          random_(run.options.seed ^ kWizardStream),
          catalogue_(run.db, "POLEKREATORA",
                     {"TABELA", "ID_POLA", "KOD", "NAZWAPOLA", "NAZWAPOLA_VIEW", "TYPDANYCH",
                      "SZEROKOSCKOLUMNY", "MASKA", "PODLEGA_WARUNKOM"}),
          fields_(run.db, "DEFINICJA_POLA_KREATORA",
                  {"ID_RAPORTU", "KOLEJNOSC", "NAZWAPOLA", "TABELA", "NAZWAPOLA_VIEW", "KOD",
                   "TYPDANYCH", "MASKA", "SZEROKOSCKOLUMNY", "TOTAL", "SORTOWANIE", "FILTR", "OR1",
                   "OR2", "PODLEGA_WARUNKOM", "WYROWNANIE"}) {}

    // reportId_ must be set before the first save(), since each save takes the next number from
    // it. If the highest existing id is 40, the six new reports become 41 to 46 in call order, and
    // they enter the menu in that order too. catalogueStatement takes no new id; it completes a
    // report that is already there.
    void generate() {
        writeCatalogue();
        writeClassifiers();
        writeSeparator();
        reportId_ = firstFreeReport();
        salesAnalysis();
        quantityAndValue();
        stockToSpreadsheet();
        salesToCsv();
        salesToText();
        offerForContractor();
        catalogueStatement();
    }

  private:
    void writeCatalogue() {
        long long id = 1;
        // The caption goes to NAZWAPOLA and the expression to NAZWAPOLA_VIEW, the same meaning
        // these two columns have in DEFINICJA_POLA_KREATORA.
        for (const Field& f : kCatalogue) {
            catalogue_.row(f.group, id++, f.code, f.caption, f.expression, f.type, f.width,
                           f.picture, f.conditions);
        }
    }

    // Classifier groups and fields: the article's producer and the position's lot are in use,
    // the position's colour is not. Every fifth issue position of the first company carries a
    // lot.
    void writeClassifiers() {
        // A group's code is its place in this array plus one. The field rows inserted below refer
        // to 1 (article) and 5 (document position), so reordering the names would attach those
        // fields to other groups.
        const char* groups[] = {"Artykuł", "Kontrahent", "Dokument handlowy", "Dokument magazynowy",
                                "Pozycja dokumentu magazynowego"};
        for (int i = 0; i < 5; ++i) {
            run_.db.executeNative(
                "insert into KLASYFIKATOR_GRUPA (KOD_KLAS_GRUPY, NAZWA) values (" +
                std::to_string(i + 1) + ",'" + groups[i] + "')");
        }
        // Producent belongs to group 1, Partia and Kolor to group 5. POLE1 occurs twice because
        // the mapped names are counted within a group. The last value is CZY_AKTYWNE: 1 for the
        // first two, 0 for Kolor.
        run_.db.executeNative(
            "insert into KLASYFIKATOR_POLE (ID_POLA, KOD_KLAS_GRUPY, NAZWA_POLA_MAP, NAZWA_POLA, "
            "MASKA_POLA, typ_danych, CZY_AKTYWNE) values "
            "(1,1,'POLE1','Producent','@s30','tekst',1),"
            "(2,5,'POLE1','Partia','@s20','tekst',1),(3,5,'POLE2','Kolor','@s20','tekst',0)");
        // Id holds the document position's own id, and as the primary key it allows one classifier
        // row per position. A table that already exists is left as it is. It must be there before
        // the bulk insert below names it.
        run_.db.executeNative(
            "create table if not exists PD_Pozycja_dokumentu_magazynowego (Id INTEGER PRIMARY KEY, "
            "Partia TEXT COLLATE TSQL)");
        // The fixed order makes the choice of every fifth row, and the lot each one draws,
        // repeatable for a given seed.
        auto cursor = run_.db.run(
            "select ID_POZ_DOK_MAG from POZYCJA_DOKUMENTU_MAGAZYNOWEGO where RODZAJ_POZYCJI='R' "
            "order by ID_POZ_DOK_MAG");
        BulkInsert lots(run_.db, "PD_Pozycja_dokumentu_magazynowego", {"Id", "Partia"});
        long long n = 0;
        while (cursor->next()) {
            // Counts rows read, not ids, beginning with the first: of 12 positions the 1st, 6th
            // and 11th get a lot. Skipped rows draw no random number.
            if (n++ % 5 == 0) {
                // The lot is "P" and three digits. Nothing keeps two positions from drawing the
                // same lot.
                lots.row(std::stoll(cursor->text(0)),
                         std::string("P").append(std::to_string(random_.between(100, 999))));
            }
        }
    }

    // The first user separates the fields of his text exports with a semicolon.
    void writeSeparator() {
        // User 1 is also the owner that save() writes on the new reports.
        run_.db.executeNative(
            "insert into PARAMETR_KONFIGURACJI (ZAKRES, ID_UZYTKOWNIKA, KLUCZ, WARTOSC) values "
            "('u',1,'ZnakDoExcela',';')");
    }

    long long firstFreeReport() {
        // max() over an empty table is null, which isnull turns into 0, so the first id is then 1.
        // The two-argument isnull is the T-SQL form, while the native insert in save() uses
        // SQLite's ifnull.
        auto cursor = run_.db.run("select isnull(max(ID_RAPORTU),0)+1 from RAPORT");
        // The result needs no check, as an aggregate without "group by" yields one row even when
        // the table is empty.
        cursor->next();
        return std::stoll(cursor->text(0));
    }

    // Registers a new report in full: its RAPORT row, the access rights, the menu entry, and last
    // its options and fields through writeStatement. Names and titles are placed between quotes as
    // they stand, so they must not contain an apostrophe.
    long long save(const Options& o, const std::vector<Chosen>& chosen) {
        // Taking the id also moves the counter on, so two saves never share one.
        const long long id = reportId_++;
        const std::string ids = std::to_string(id);
        // The "Generator_" prefix in OPIS is more than a label: catalogueStatement uses it to tell
        // these reports from the catalogue's own, which have CRYSTAL 3 as well.
        run_.db.executeNative(
            "insert into RAPORT (ID_RAPORTU, NAZWA, OPIS, CRYSTAL, ID_UZYTKOWNIKA) "
            "values (" +
            ids + ",'" + o.name + "','Generator_" + ids + "',3,1)");
        // As the workbench leaves a saved report: every user group may run and edit it.
        run_.db.executeNative(
            "insert into DOSTEPDORAPORTOW (ID_RAPORTU, ID_GRUPY, RODZAJ_DOSTEPU) select " + ids +
            ", ID_GRUPY, 1 from GRUPAUZYTKOWNIKOW");
        // Appends the report to the end of the menu. With a highest KOLEJNOSC of 4 it gets 5 and
        // the next save gets 6; in an empty menu max() is null and the report gets 1.
        run_.db.executeNative(
            "insert into INTER_RAPORTMENU (ID_MENU, ID_RAPORTU, KOLEJNOSC, AKTYWNY) select "
            "'QD_AnalArtykulu'," +
            ids +
            ",ifnull(max(KOLEJNOSC),0)+1,1 from INTER_RAPORTMENU "
            "where ID_MENU='QD_AnalArtykulu'");
        // Kept apart from save() so that catalogueStatement can give a statement to a report that
        // is already registered.
        writeStatement(id, o, chosen);
        return id;
    }

    // The options and fields of a saved statement.
    void writeStatement(long long id, const Options& o, const std::vector<Chosen>& chosen) {
        const std::string ids = std::to_string(id);
        // The values must follow the column list one for one. Those written as plain numbers, such
        // as FILTR0 = 2, SZEROKOSCLP = 21 and TOP_REKORDOW = 0, are the same for every report
        // here; the rest come from the options. FILTR2 and FILTR3 are not listed, so they keep the
        // table's defaults.
        run_.db.executeNative(
            "insert into PARAMETRY_RAPORTU (ID_RAPORTU, ZRODLO, FILTR0, FILTR1, FILTR4, FILTR5, "
            "FILTR6, FILTR7, FILTR8, FILTR9, GRUPUJ1, GRUPUJ2, GRUPUJ3, LP3, SZEROKOSCLP, "
            "TOP_REKORDOW, RODZAJRAPORTU, ROZMIARNAGLOWKA, NAGLOWEKRAPORTU, OPISNAGLOWKARAPORTU, "
            "OPISZAKONCZENIARAPORT, NAZWAPLIKU, EKSPORTUJNAGLOWKI, ID1, ID2, ID3, ZAPYTAJID1, "
            "OTWORZPROGRAM) values (" +
            ids + ",'Artykuł',2," + std::to_string(o.filtr1) + "," + std::to_string(o.filtr4) +
            ",1," + std::to_string(o.filtr6) + ",1,1,1," + std::to_string(o.grupuj1) + "," +
            std::to_string(o.grupuj2) + "," + std::to_string(o.grupuj3) + "," +
            std::to_string(o.lp3) + ",21,0," + std::to_string(o.kind) + ",1,'" + o.title + "','" +
            o.description + "','','" + o.file + "'," + std::to_string(o.captions) + ",0,0,0," +
            std::to_string(o.askContractor) + ",1)");
        int position = 0;
        for (const Chosen& c : chosen) {
            // The report gives only the key and its changes; type, picture, expression and the
            // conditions flag are copied from the catalogue.
            const Field* f = catalogued(c.group, c.code);
            // A pair that is not in the catalogue is left out without an error, so a mistyped code
            // shows only as a missing column. The position is raised after this check, which keeps
            // KOLEJNOSC free of gaps.
            if (f == nullptr) {
                continue;
            }
            const std::string type = f->type;
            // Dates ("data") are treated like numbers here: they get 2 in WYROWNANIE, and texts
            // get 0.
            const bool number = type == "dec" || type == "int" || type == "data";
            // For example, poz.Jednostka in salesAnalysis is stored with its own caption "J.m.",
            // but with the catalogue's width 20 and picture "s10". The two empty texts fill OR1
            // and OR2, so FILTR alone carries a condition.
            fields_.row(id, ++position, c.caption != nullptr ? c.caption : f->caption, c.group,
                        f->expression, c.code, f->type, f->picture,
                        c.width >= 0 ? c.width : f->width, c.total, c.sort, c.condition, "", "",
                        f->conditions, number ? 2 : 0);
        }
    }

    // Like the "Analiza sprzedaży" template: issues of trade documents by category and article,
    // the margin and markup computed from the summed values.
    void salesAnalysis() {
        // Value and purchase value are both totalled next to the percentages, so the sums behind
        // the margin are present in the same report. The document number gets a longer caption
        // because the catalogue's "Numer dokumentu" is shared with the warehouse document. The
        // article name is widened from 150 to 180.
        save({.name = "Analiza sprzedaży (kreator)",
              .title = "Analiza sprzedaży",
              .grupuj2 = 1,
              .grupuj3 = 1,
              .filtr1 = 2,
              .filtr4 = 1,
              .description = "Raport bazuje na pozycjach dokumentów handlowych: faktury, "
                             "paragony, korekty.\r\nZawiera towary oraz usługi."},
             {{"Kategoria asortymentowa", "kat.Nazwa"},
              {kArt, "art.Nazwa1", 0, 0, nullptr, 180},
              {kArt, "art.NrKatalogowy"},
              {"Dokument handlowy", "dh.Numer", 0, 0, "Numer dokumentu handlowego"},
              {"Dokument handlowy", "dh.DataWystawieniaSys"},
              {"Kontrahent", "kon.Nazwa", 0, 0, "Kontrahent"},
              {kPoz, "poz.Ilosc", 0, 1},
              {kPoz, "poz.Jednostka", 0, 0, "J.m."},
              {kPoz, "poz.CenaNetto"},
              {kPoz, "poz.WartoscNetto", 0, 1},
              {kPoz, "poz.WartoscZakupuNetto", 0, 1},
              {kPoz, "poz.MarzaNaPozycji", 0, 10},
              {kPoz, "poz.NarzutNaPozycji", 0, 10},
              {kPoz, "poz.ZyskNetto", 0, 1}});
    }

    // Like the "Zestawienie ilościowo-wartościowe" template: the stock before, at the end of and
    // within the date range.
    void quantityAndValue() {
        // The hz1, hz2 and hz3 pairs carry the opening stock, the closing stock and the change,
        // each as quantity and value. "Stan aktualny" replaces the plain "Stan" so that the
        // current stock is not confused with them.
        save({.name = "Zestawienie ilościowo-wartościowe (kreator)",
              .title = "Zestawienie ilościowo-wartościowe",
              .grupuj2 = 1,
              .filtr6 = 0,
              .lp3 = 1,
              .description = "Raport przedstawia wartości magazynu w rzeczywistych cenach "
                             "zakupu.\r\nZestawienie nie zawiera usług."},
             {{"Kategoria asortymentowa", "kat.Nazwa"},
              {kArt, "art.Nazwa1", 1},
              {kArt, "art.NrKatalogowy"},
              {kArt, "art.Stan", 0, 1, "Stan aktualny"},
              {kArt, "hz1.StanArtykulu", 0, 1, "Stan początkowy"},
              {kArt, "hz1.WartoscArtykulu", 0, 1, "Wartość początkowa"},
              {kArt, "hz2.StanArtykulu", 0, 1, "Stan końcowy"},
              {kArt, "hz2.WartoscArtykulu", 0, 1, "Wartość końcowa"},
              {kArt, "hz3.StanArtykulu", 0, 1, "Zmiana stanu"},
              {kArt, "hz3.WartoscArtykulu", 0, 1, "Zmiana wartości"}});
    }

    void stockToSpreadsheet() {
        // An export is made of three options that belong together: the kind, a file name with the
        // matching extension, and captions = 1, which is stored in EKSPORTUJNAGLOWKI.
        save({.name = "Stan magazynu do Excela (kreator)",
              .title = "Stan magazynu",
              .kind = 1,
              .grupuj2 = 1,
              .filtr6 = 0,
              .captions = 1,
              .file = "stan_magazynu.xls"},
             {{"Kategoria asortymentowa", "kat.Nazwa"},
              {kArt, "art.Nazwa1", 1},
              {kArt, "art.NrKatalogowy"},
              {kArt, "art.CenaNettoZakupu"},
              {kArt, "art.CenaNettoSprzedazyDomyslna", 0, 0, "Cena sprzedaży netto", 60},
              {kArt, "art.Stan", 0, 1}});
    }

    void salesToCsv() {
        // No grouping option is set, unlike in the other two exports. filtr1 = 2 and filtr4 = 1
        // are the same choice as in salesAnalysis.
        save({.name = "Sprzedaż do pliku CSV (kreator)",
              .title = "Sprzedaż",
              .kind = 2,
              .filtr1 = 2,
              .filtr4 = 1,
              .captions = 1,
              .file = "sprzedaz.csv"},
             {{kArt, "art.Nazwa1", 1},
              {"Kontrahent", "kon.Nazwa", 0, 0, "Kontrahent"},
              {"Dokument handlowy", "dh.Numer"},
              {kPoz, "poz.Ilosc", 0, 1},
              {kPoz, "poz.WartoscNetto", 0, 1}});
    }

    void salesToText() {
        // The nullptr and -1 before "> 0" keep the catalogue's caption and width; they are there
        // only because the condition is the last member of Chosen. It is the one field condition
        // among these reports. filtr4 stays 0 here, unlike in the CSV export.
        save({.name = "Obroty artykułów do pliku tekstowego (kreator)",
              .title = "Obroty",
              .kind = 3,
              .grupuj3 = 1,
              .filtr1 = 2,
              .captions = 1,
              .file = "obroty.txt"},
             {{kArt, "art.Nazwa1", 1},
              {kPoz, "poz.DataSys"},
              {kPoz, "poz.Ilosc", 0, 1},
              {kPoz, "poz.WartoscNetto", 0, 1, nullptr, -1, "> 0"}});
    }

    // Like the offer for a chosen contractor: names, indexes and prices of the contractor's own
    // price lists, asked for before every run.
    void offerForContractor() {
        // The article's general name stays in the report with width 0, while the individual name
        // takes over the caption "Nazwa artykułu" and the sorting. askContractor is stored in
        // ZAPYTAJID1, and ID1 itself is saved as 0, so no contractor is fixed in the report.
        save({.name = "Oferta dla kontrahenta (kreator)",
              .title = "Oferta handlowa",
              .grupuj2 = 1,
              .lp3 = 1,
              .askContractor = 1},
             {{"Kategoria asortymentowa", "kat.Nazwa"},
              {kArt, "art.Nazwa1", 0, 0, nullptr, 0},
              {kArt, "ind.NazwaIndywidualna", 1, 0, "Nazwa artykułu"},
              {kArt, "ind.NrKatalogowyIndywidualny", 0, 0, "Indeks katalogowy"},
              {kArt, "ind.CenaNettoSprzedazyIndywidualna", 0, 0, "Cena sprzedaży netto", 60},
              {kArt, "ind.CenaBruttoSprzedazyIndywidualna", 0, 0, "Cena sprzedaży brutto", 60}});
    }

    // The catalogue's own wizard report (offered at the sales analyses) gets its statement: the
    // sales by contractor and article.
    void catalogueStatement() {
        // The reports saved above are of kind 3 too, and the prefix test keeps them out. A null
        // OPIS fails "not like" as well, so such a report is not found. If several remain, the one
        // with the lowest id is taken.
        auto cursor = run_.db.run(
            "select ID_RAPORTU from RAPORT where CRYSTAL = 3 and OPIS not like 'Generator%' order "
            "by ID_RAPORTU");
        // Without such a report there is nothing to complete, and that is not an error.
        if (!cursor->next()) {
            return;
        }
        const long long id = std::stoll(cursor->text(0));
        // The id has been copied out, so the query can be closed before the inserts begin.
        cursor.reset();
        // The name is empty because writeStatement does not read it; the report keeps the name,
        // access rights and menu entry it has.
        writeStatement(id,
                       {.name = "", .title = "Sprzedaż wg kontrahentów", .filtr1 = 2, .filtr4 = 1},
                       {{"Kontrahent", "kon.Nazwa", 1, 0, "Kontrahent"},
                        {kArt, "art.Nazwa1", 1},
                        {kPoz, "poz.Ilosc", 0, 1},
                        {kPoz, "poz.WartoscNetto", 0, 1}});
    }

    // Held by reference, so the run must outlive this object.
    Run& run_;
    Random random_;
    BulkInsert catalogue_;
    BulkInsert fields_;
    // The next id to hand out; it means nothing until generate() has set it from the database.
    long long reportId_ = 0;
};

}  // namespace

// The object lives for this one statement, and its bulk inserts end with it. Meant for one call
// per database: a second would number the catalogue and classifiers from 1 again and reuse the
// same position ids as keys of the lot table. The document positions must exist beforehand, or no
// lots are written.
void generateWizardCases(Run& run) {
    WizardCases(run).generate();
}

}  // namespace qv::db::demo
