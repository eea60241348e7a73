// The report catalogue (the built-in printouts and where they are offered) and one
// database check journal to print.

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include "platform/db/demo/bulk_insert.h"
#include "platform/db/demo/generator_parts.h"
#include "platform/db/demo/tables.h"
#include "platform/db/schema/schema.h"

namespace qv::db::demo {
namespace {

struct BuiltIn {
    int id;
    std::string_view name;
    int variants;   // the report has option windows and saved variants
    int textModes;  // 1 = graphic, fast and text printing; 2 = graphic and text
};

// The built-in printouts that exist, by their fixed ids.
constexpr std::array kReports = {
    BuiltIn{1, "Faktura VAT", 1, 1},
    BuiltIn{2, "Korekta wydania zewnętrznego", 1, 1},
    BuiltIn{3, "Wydanie zewnętrzne", 1, 1},
    BuiltIn{4, "Przyjęcie zewnętrzne", 1, 1},
    BuiltIn{5, "Paragon", 1, 1},
    BuiltIn{6, "Przychody sumaryczne", 1, 0},
    BuiltIn{7, "Rozchody sumaryczne", 1, 0},
    BuiltIn{8, "Zestawienie ilościowo-wartościowe", 1, 0},
    BuiltIn{9, "Rejestr zakupu VAT", 1, 0},
    BuiltIn{10, "Rejestr sprzedaży VAT", 1, 0},
    BuiltIn{11, "Najlepsi odbiorcy", 1, 0},
    BuiltIn{12, "Wykaz dokumentów magazynowych", 1, 0},
    BuiltIn{13, "Wykaz dokumentów handlowych", 1, 0},
    BuiltIn{14, "Faktura VAT korygująca", 1, 1},
    BuiltIn{15, "Przesunięcie międzymagazynowe – wydanie", 1, 1},
    BuiltIn{16, "Przesunięcie międzymagazynowe – przyjęcie", 1, 1},
    BuiltIn{17, "Wyniki sprzedaży", 1, 0},
    BuiltIn{18, "Przychody sumaryczne (wg dokumentów)", 1, 0},
    BuiltIn{19, "Rozchody sumaryczne (wg dokumentów)", 1, 0},
    BuiltIn{20, "Zestawienie ilościowo-wartościowe (wg dokumentów)", 1, 0},
    BuiltIn{21, "Stan magazynu", 1, 1},
    BuiltIn{22, "Zwroty od odbiorców", 1, 0},
    BuiltIn{23, "Rachunek", 1, 1},
    BuiltIn{24, "Zestawienie dokumentów magazynowych", 1, 0},
    BuiltIn{25, "Rejestr VAT do programu Vemor", 1, 0},
    BuiltIn{26, "Zlecenie produkcyjne", 1, 1},
    BuiltIn{27, "Analiza produkcji", 1, 0},
    BuiltIn{34, "Eksport do programu RAKS", 1, 0},
    BuiltIn{36, "Eksport do programu RAKS (hurt)", 1, 0},
    BuiltIn{45, "Faktura VAT RR", 1, 1},
    BuiltIn{46, "Faktura VAT RR korygująca", 1, 1},
    BuiltIn{47, "Zbiorcze wydanie zewnętrzne", 1, 1},
    BuiltIn{48, "Faktura WNT", 1, 1},
    BuiltIn{49, "Faktura WNT korygująca", 1, 1},
    BuiltIn{50, "Analiza płynności dostaw", 1, 1},
    BuiltIn{52, "Najlepsi dostawcy", 1, 0},
    BuiltIn{53, "Korekta przyjęcia zewnętrznego", 1, 1},
    BuiltIn{54, "Dokument RO", 1, 1},
    BuiltIn{56, "Wydanie zewnętrzne (bez cen)", 1, 1},
    BuiltIn{57, "Przyjęcie zewnętrzne (bez cen)", 1, 1},
    BuiltIn{58, "Zbiorcze przyjęcie zewnętrzne", 1, 1},
    BuiltIn{59, "Stan dostaw", 1, 0},
    BuiltIn{60, "Wykaz faktur VAT RR", 1, 0},
    BuiltIn{101, "Nota odsetkowa", 1, 1},
    BuiltIn{102, "Wezwanie do zapłaty", 1, 1},
    BuiltIn{103, "Rozrachunki – wykaz skrócony", 1, 0},
    BuiltIn{104, "Saldo rozliczeń", 1, 0},
    BuiltIn{105, "Rozrachunki – bilansówka szczegółowa", 1, 0},
    BuiltIn{106, "Rozrachunki – bilansówka", 1, 0},
    BuiltIn{111, "Dokument KP/KW", 1, 1},
    BuiltIn{112, "Polecenie przelewu", 1, 0},
    BuiltIn{113, "Kompensata", 1, 1},
    BuiltIn{114, "Rejestr operacji finansowych", 1, 0},
    BuiltIn{115, "Raport kasowy", 1, 0},
    BuiltIn{116, "Raport bankowy", 1, 0},
    BuiltIn{117, "Wpłata gotówkowa", 1, 0},
    BuiltIn{118, "Zestawienie raportów kasowych i bankowych", 1, 0},
    BuiltIn{121, "Raport inwentaryzacyjny przed spisem", 1, 1},
    BuiltIn{122, "Raport inwentaryzacyjny po spisie", 1, 1},
    BuiltIn{123, "Arkusz spisu z natury", 1, 1},
    BuiltIn{131, "Stan magazynu – oferta handlowa", 1, 1},
    BuiltIn{151, "Aktywność użytkowników", 1, 0},
    BuiltIn{152, "Ranking użytkowników", 1, 0},
    BuiltIn{153, "Obrót pracowników", 1, 0},
    BuiltIn{154, "Lista kontrahentów", 1, 0},
    BuiltIn{155, "Lista zadań CRM", 1, 0},
    BuiltIn{190, "Protokół zmiany cen", 1, 1},
    BuiltIn{201, "Zamówienie od odbiorcy", 1, 1},
    BuiltIn{202, "Zamówienie do dostawcy", 1, 1},
    BuiltIn{203, "Faktura PRO-FORMA", 1, 1},
    BuiltIn{204, "Oferta imienna", 1, 1},
    BuiltIn{205, "Faktura PRO-FORMA (oferta)", 1, 1},
    BuiltIn{206, "Lista zamówień", 1, 0},
    BuiltIn{207, "Specyfikacja realizacji zamówień", 1, 0},
    BuiltIn{208, "Stan zamówień dla asortymentu", 1, 0},
    BuiltIn{209, "Historia zamówień artykułu", 1, 0},
    BuiltIn{210, "Raport z kontroli danych", 1, 0},
    BuiltIn{301, "Bufor sprzedaży kas – pozycje", 1, 0},
    BuiltIn{302, "Bufor sprzedaży kas – raport dobowy", 1, 0},
    BuiltIn{303, "Bufor sprzedaży kas – artykuły", 1, 0},
    BuiltIn{310, "Ranking towarów", 1, 0},
};

// Reports the users added to the catalogue, run by outside programs or by the report wizard;
// their ids follow the built-in range.
struct Outside {
    int id;
    std::string_view name;
    std::string_view description;
    int kind;  // CRYSTAL: 1 Crystal Reports, 3 report wizard, 4 report server
    std::string_view file;
    bool allFlags;  // every PAR_* flag set
    std::string_view condition;
    std::string_view key;
};

constexpr std::array kOutsideReports = {
    Outside{501, "Sprzedaż wg regionów", "Sprzedaż netto w województwach, z wykresem", 1,
            kCrystalReportFile, false, "", "ID_DOKUMENTU_HANDLOWEGO"},
    Outside{502, "Marża wg grup towarowych", "Plik raportu nie został zainstalowany", 1,
            kMissingCrystalReportFile, false, "", ""},
    Outside{503, "Analiza sprzedaży (serwer raportów)", "Sprzedaż wg kontrahentów i form płatności",
            4, "AnalizaSprzedazy.rdl", true, "dh.FORMA_PLATNOSCI <> 'gotówka'",
            "dh.ID_DOKUMENTU_HANDLOWEGO"},
    Outside{504, "Sprzedaż wg kontrahentów (kreator)", "Zestawienie z kreatora zestawień", 3, "",
            false, "", ""},
};

// Where the printouts are offered: launch context and report id, in menu order.
struct Attachment {
    std::string_view context;
    int report;
};

constexpr std::array kMenu = {
    Attachment{"QD_FV_S", 1},
    Attachment{"QD_FV_S", 3},
    Attachment{"QD_FV_S_Dom", 1},
    Attachment{"QD_ZEST_DH", 1},
    Attachment{"QD_ZEST_DH", 13},
    Attachment{"QD_ZEST_DH", 501},
    Attachment{"QD_ZEST_DH", 503},
    Attachment{"QD_FVk_S", 14},
    Attachment{"QD_FVk_S_Dom", 14},
    Attachment{"QD_Paragon_S", 5},
    Attachment{"QD_Paragon_S_Dom", 5},
    Attachment{"QD_Rachunek_S", 23},
    Attachment{"QD_FV_Z", 4},
    Attachment{"QD_FV_Z_Dom", 4},
    Attachment{"QD_WZ", 3},
    Attachment{"QD_WZ", 56},
    Attachment{"QD_WZ", 54},
    Attachment{"QD_WZ_Dom", 3},
    Attachment{"QD_PZ", 4},
    Attachment{"QD_PZ", 57},
    Attachment{"QD_PZ_Dom", 4},
    Attachment{"QD_WZk", 2},
    Attachment{"QD_PZk", 53},
    Attachment{"QD_MW", 15},
    Attachment{"QD_MP", 16},
    Attachment{"QD_ZEST_DM", 12},
    Attachment{"QD_ZEST_DM", 47},
    Attachment{"QD_ZEST_DM", 58},
    Attachment{"ANAL_SPRZ", 11},
    Attachment{"ANAL_SPRZ", 17},
    Attachment{"ANAL_SPRZ", 22},
    Attachment{"ANAL_SPRZ", 310},
    Attachment{"ANAL_SPRZ", 501},
    Attachment{"ANAL_SPRZ", 502},
    Attachment{"ANAL_SPRZ", 503},
    Attachment{"ANAL_SPRZ", 504},
    Attachment{"ANAL_ZAKUPU", 52},
    Attachment{"REJ_DOK", 9},
    Attachment{"REJ_DOK", 10},
    Attachment{"REJ_DOK", 12},
    Attachment{"REJ_DOK", 13},
    Attachment{"REJ_DOK", 24},
    Attachment{"REJ_DOK", 34},
    Attachment{"REJ_DOK", 60},
    Attachment{"STAN_MAG", 6},
    Attachment{"STAN_MAG", 7},
    Attachment{"STAN_MAG", 8},
    Attachment{"STAN_MAG", 21},
    Attachment{"STAN_MAG", 50},
    Attachment{"STAN_MAG", 59},
    Attachment{"STAN_ZAM", 206},
    Attachment{"STAN_ZAM", 207},
    Attachment{"STAN_ZAM", 208},
    Attachment{"ZEST_FIN", 103},
    Attachment{"ZEST_FIN", 104},
    Attachment{"ZEST_FIN", 105},
    Attachment{"ZEST_FIN", 114},
    Attachment{"ZEST_FIN", 118},
    Attachment{"QF_ZEST_FIN", 111},
    Attachment{"QF_ZEST_FIN", 112},
    // The cash-report place always shows its list, even with one report.
    Attachment{"QF_RapKAS", 115},
    Attachment{"QF_ZEST_ROZRACH", 101},
    Attachment{"QF_ZEST_ROZRACH", 102},
    Attachment{"QF_ZEST_ROZRACH", 103},
    Attachment{"QF_Kontrahent", 154},
    Attachment{"QF_AktywnoscRR", 151},
    Attachment{"QF_AktywnoscRR", 152},
    Attachment{"QF_AktywnoscRR", 153},
    Attachment{"QZ_Zamowienia1", 201},
    Attachment{"QZ_Zamowienia1", 203},
    Attachment{"QZ_Zamowienia1_Dom", 201},
    Attachment{"QZ_Zamowienia2", 202},
    Attachment{"QZ_Zamowienia2_Dom", 202},
    Attachment{"QZ_ZEST_ZAM", 206},
    Attachment{"QD_AnalArtykulu", 21},
    Attachment{"QD_AnalArtykulu", 209},
    Attachment{"QF_Remanent", 121},
    Attachment{"QF_Remanent", 122},
    Attachment{"QF_Remanent", 123},
};

// A saved variant of each ranking over every contractor, the long printout of the range.
void writeWholeRankingVariants(Run& run, BulkInsert& variants, BulkInsert& parameters) {
    for (int report : {11, 52}) {
        const long long variant = run.newId();
        variants.row(variant, report, "Wszyscy");
        parameters.row(variant, "TopOK", "0");
    }
}

// Saved variants of the receipt and issue histories (6, 18, 7, 19): one line per article, one
// line per category and the document positions (the detailed history), at purchase prices, net,
// over every contractor. The database numbers them after the variants before them, so that no id is
// drawn from the run and the rest of the demo keeps its ids.
void writeHistoryVariants(Run& run) {
    for (int report : {6, 18, 7, 19}) {
        for (const auto& [level, name] :
             {std::pair{"1", "Pozycje asortymentowe"}, std::pair{"2", "Kategorie asortymentowe"},
              std::pair{"0", "Pozycje dokumentów"}}) {
            run.db.executeNative("insert into WARIANT (ID_RAPORTU, NAZWA) values (" +
                                 std::to_string(report) + ", '" + name +
                                 "'); insert into WARIANT_PARAMETR (ID_WARIANTU, KLUCZ, WARTOSC) "
                                 "select max(ID_WARIANTU), 'Szczegoly', '" +
                                 level + "' from WARIANT;");
        }
    }
}

// The goods ranking's variants: the deliveries lying longest, the best sellers of a month and
// the most profitable of a year. Their ids are the database's next ones, not the run's, so that
// the ids of every case made after the catalogue stay as they were.
void writeGoodsRankingVariants(Run& run) {
    struct Ranking {
        std::string_view name;
        std::string_view kind;
        std::string_view days;
        std::string_view limit;
        std::string_view sort;
    };
    constexpr Ranking kRankings[] = {
        {"Najdłużej zalegające", "0", "7", "2", "100"},
        {"Najlepiej sprzedające się (30 dni)", "1", "30", "4", "106"},
        {"Największy zysk (365 dni)", "2", "365", "1", "105"},
    };
    for (const Ranking& ranking : kRankings) {
        const std::string name(ranking.name);
        run.db.executeNative("insert into WARIANT (ID_RAPORTU, NAZWA) values (310, '" + name +
                             "')");
        const std::string variant =
            "(select ID_WARIANTU from WARIANT where ID_RAPORTU = 310 and NAZWA = '" + name + "')";
        for (const auto& [key, value] : {std::pair{"Dostawca", std::string_view("0")},
                                         {"IdKontrahenta", "0"},
                                         {"IdGrupy", "0"},
                                         {"Magazyny", "0"},
                                         {"IdMagazynu", "0"},
                                         {"IdKategorii", "0"},
                                         {"MaxPozycji", ranking.limit},
                                         {"Sortowanie", ranking.sort},
                                         {"PominPozycjeZerowe", "0"},
                                         {"ZamienZeraNaSpacje", "0"},
                                         {"LiczbaDni", ranking.days},
                                         {"WariantRaportu", ranking.kind}}) {
            run.db.executeNative(
                "insert into WARIANT_PARAMETR (ID_WARIANTU, KLUCZ, WARTOSC) "
                "values (" +
                variant + ", '" + key + "', '" + std::string(value) + "')");
        }
    }
}

void writeReports(Run& run) {
    BulkInsert reports(
        run.db, "RAPORT",
        {"ID_RAPORTU", "NAZWA", "OPIS", "CRYSTAL", "PLIK", "WARIANTY", "TRYBY_TEKSTOWE",
         "GRAFIKA_W_SZYBKIM", "WARUNEK", "KLUCZ", "PAR_FIRMA", "PAR_MAGAZYN", "PAR_OBIEKT",
         "PAR_ZAKRES_DO", "PAR_ZAKRES_OD", "PAR_FILTR", "PAR_OPIS_ZAKRESU", "ID_UZYTKOWNIKA"});
    for (const BuiltIn& report : kReports) {
        reports.row(report.id, report.name, "", 0, "", report.variants, report.textModes, 0, "", "",
                    0, 0, 0, 0, 0, 0, 0, 0);
    }
    for (const Outside& report : kOutsideReports) {
        const int flag = report.allFlags ? 1 : 0;
        const int filter = report.allFlags || !report.key.empty() ? 1 : 0;
        reports.row(report.id, report.name, report.description, report.kind, report.file, 0, 0, 0,
                    report.condition, report.key, flag, flag, flag, flag, flag, filter, flag, 1LL);
    }
    // The administrators' group may run and edit every report.
    BulkInsert access(run.db, "DOSTEPDORAPORTOW", {"ID_GRUPY", "ID_RAPORTU", "RODZAJ_DOSTEPU"});
    for (const BuiltIn& report : kReports) {
        access.row(1LL, report.id, 1);
    }
    for (const Outside& report : kOutsideReports) {
        access.row(1LL, report.id, 1);
    }
    // A saved variant of each ranking: the first ten contractors only.
    BulkInsert variants(run.db, "WARIANT", columns::kVariant);
    BulkInsert parameters(run.db, "WARIANT_PARAMETR", columns::kVariantParameter);
    for (int report : {11, 52}) {
        const long long variant = run.newId();
        variants.row(variant, report, "Pierwsza dziesiątka");
        parameters.row(variant, "TopOK", "1");
        parameters.row(variant, "Top", "10");
    }
    writeWholeRankingVariants(run, variants, parameters);
    BulkInsert menu(run.db, "INTER_RAPORTMENU", columns::kReportMenu);
    std::string_view context;
    int order = 0;
    for (const Attachment& attachment : kMenu) {
        order = attachment.context == context ? order + 1 : 1;
        context = attachment.context;
        menu.row(attachment.context, attachment.report, order, 1);
    }
}

// A saved variant of the register of issue documents (24): by date, a service sale's profit its
// net sale value. The database numbers it, so that the rest of the demo keeps its ids.
void writeRegisterVariant(Run& run) {
    run.db.executeNative(
        "insert into WARIANT (ID_RAPORTU, NAZWA) values (24, 'Wg daty dokumentu'); "
        "insert into WARIANT_PARAMETR (ID_WARIANTU, KLUCZ, WARTOSC) select max(ID_WARIANTU), "
        "'Sortowanie', '1' from WARIANT; "
        "insert into WARIANT_PARAMETR (ID_WARIANTU, KLUCZ, WARTOSC) select max(ID_WARIANTU), "
        "'ZerujZyskUslug', '1' from WARIANT;");
}

// Saved variants of the user ranking (152), by creation and by last update, and of the staff
// turnover (153), every kind ticked.
void writeRankingVariants(Run& run) {
    const auto variant = [&run](int report, const std::string& name,
                                std::initializer_list<std::pair<const char*, const char*>> keys) {
        std::string sql = "insert into WARIANT (ID_RAPORTU, NAZWA) values (" +
                          std::to_string(report) + ", '" + name + "'); ";
        for (const auto& [key, value] : keys) {
            sql +=
                "insert into WARIANT_PARAMETR (ID_WARIANTU, KLUCZ, WARTOSC) select "
                "max(ID_WARIANTU), '" +
                std::string(key) + "', '" + value + "' from WARIANT; ";
        }
        run.db.executeNative(sql);
    };
    variant(152, "Wszystkie rodzaje",
            {{"Magazynowy", "1"},
             {"Zamówienie", "1"},
             {"Handlowy", "1"},
             {"Finansowy", "1"},
             {"Rozrachunek", "1"},
             {"Zlecenie", "1"},
             {"Kontrahent", "1"},
             {"Artykuł", "1"},
             {"Sortowanie", "u"},
             {"Przychód_Rozchód", "w"},
             {"Dodanie_Aktualizacja", "d"}});
    variant(152, "Wszystkie rodzaje wg aktualizacji",
            {{"Magazynowy", "1"},
             {"Zamówienie", "1"},
             {"Handlowy", "1"},
             {"Finansowy", "1"},
             {"Rozrachunek", "1"},
             {"Zlecenie", "1"},
             {"Kontrahent", "1"},
             {"Artykuł", "1"},
             {"Sortowanie", "u"},
             {"Przychód_Rozchód", "w"},
             {"Dodanie_Aktualizacja", "a"}});
    variant(153, "Wszystkie dokumenty",
            {{"Magazynowy", "1"},
             {"Zamówienie", "1"},
             {"Handlowy", "1"},
             {"Finansowy", "1"},
             {"Rozrachunek", "1"},
             {"Sortowanie", "p"},
             {"Przychód_Rozchód", "w"}});
}

// Saved variants of the returns (22): the returns from customers as a new variant has them,
// first by name so that the print window still opens on it, and the returns to suppliers with
// the catalogue index under each line. The database numbers them, so that the rest of the demo
// keeps its ids.
void writeReturnsToSuppliersVariant(Run& run) {
    run.db.executeNative(
        "insert into WARIANT (ID_RAPORTU, NAZWA) values (22, 'Od odbiorców'); "
        "insert into WARIANT_PARAMETR (ID_WARIANTU, KLUCZ, WARTOSC) select max(ID_WARIANTU), "
        "'RodzajZwrotu', 'Zwroty od odbiorców' from WARIANT; "
        "insert into WARIANT_PARAMETR (ID_WARIANTU, KLUCZ, WARTOSC) select max(ID_WARIANTU), "
        "'PomijajUslugi', '0' from WARIANT; "
        "insert into WARIANT_PARAMETR (ID_WARIANTU, KLUCZ, WARTOSC) select max(ID_WARIANTU), "
        "'DrukujIndeks', '0' from WARIANT; "
        "insert into WARIANT (ID_RAPORTU, NAZWA) values (22, 'Zwroty do dostawców'); "
        "insert into WARIANT_PARAMETR (ID_WARIANTU, KLUCZ, WARTOSC) select max(ID_WARIANTU), "
        "'RodzajZwrotu', 'Zwroty do dostawców' from WARIANT; "
        "insert into WARIANT_PARAMETR (ID_WARIANTU, KLUCZ, WARTOSC) select max(ID_WARIANTU), "
        "'PomijajUslugi', '0' from WARIANT; "
        "insert into WARIANT_PARAMETR (ID_WARIANTU, KLUCZ, WARTOSC) select max(ID_WARIANTU), "
        "'DrukujIndeks', '1' from WARIANT;");
}

void writeCheckJournal(Run& run) {
    BulkInsert journal(run.db, "TOVARIX_DZIENNIK_KONTROLI", columns::kCheckJournal);
    journal.row(1LL, "K", 1LL, "2026-11-30 18:42:07");
    BulkInsert categories(run.db, "TOVARIX_KATEGORIA_KONTROLI", columns::kCheckCategory);
    categories.row(1LL, "000000", "Kontrola danych", "1", 3, 0);
    categories.row(2LL, "0000011.", "Dokumenty handlowe", "1.1", 3, 1);
    categories.row(3LL, "0000022.", "Rozrachunki", "1.2", 3, 1);
    BulkInsert functions(run.db, "TOVARIX_FUNKCJA_KONTROLI", columns::kCheckFunction);
    functions.row(1LL, 2LL, "Zgodność wartości dokumentu z pozycjami", "QK_WartoscDokumentu");
    functions.row(2LL, 3LL, "Rozrachunki bez dokumentu źródłowego", "QK_RozrachunkiBezDok");
    BulkInsert entries(run.db, "TOVARIX_ZAPIS_DZIENNIKA_KONTROLI", columns::kCheckJournalEntry);
    entries.row(1LL, 1LL, 1LL);
    entries.row(2LL, 1LL, 2LL);
    BulkInsert findings(run.db, "TOVARIX_DOKUMENTY_DO_KONTROLI", columns::kCheckedDocument);
    findings.row(1LL, 1LL, "Wartość netto dokumentu różni się od sumy pozycji o 0,01 zł",
                 "FV 3/01/2025", "Numer dokumentu", "DOKUMENT_HANDLOWY", "Hurtownia Mazur",
                 "Wykryto");
    findings.row(2LL, 2LL, "Rozrachunek wskazuje nieistniejący dokument", "R/17/2025",
                 "Numer rozrachunku", "ROZRACHUNEK", "Hurtownia Mazur", "Naprawiono");
}

// The database's version, a system-wide configuration value.
void writeVersion(Run& run) {
    BulkInsert settings(run.db, "PARAMETR_KONFIGURACJI", columns::kConfigurationParameter);
    settings.row("s", 0LL, kVersionKey, kDemoVersion);
}

}  // namespace

void writeReportFiles(const std::filesystem::path& programDirectory) {
    std::string relative(kCrystalReportFile);
    std::replace(relative.begin(), relative.end(), '\\', '/');
    const std::filesystem::path file = programDirectory / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << "Crystal Reports: Sprzedaz wg regionow (raport przykladowej bazy)\r\n";
    if (!out.flush()) {
        throw std::filesystem::filesystem_error("cannot write the report file", file,
                                                std::make_error_code(std::errc::io_error));
    }
}

void generateCatalogue(Run& run) {
    writeReports(run);
    writeHistoryVariants(run);
    writeGoodsRankingVariants(run);
    writeCheckJournal(run);
    writeVersion(run);
    writeRegisterVariant(run);
    writeRankingVariants(run);
    writeReturnsToSuppliersVariant(run);
}

}  // namespace qv::db::demo
