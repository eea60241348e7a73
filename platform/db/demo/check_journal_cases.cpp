// The database check journal the journal printout must show: the check run (journal 1) gets
// about twenty more check functions with several findings each, and a repair run (journal 2)
// by another user follows. The categories go two levels below the root, with a blank inside
// one sort text, one under a category of another program, and functions of the root category
// (id 1) itself. Findings come with and without their table, one with an empty company, some
// without an identifier.
//
// This runs after everything else with a random stream of its own and new ids only, so that
// the rest of the database stays as the same seed made it before.

#include <array>
#include <string>
#include <vector>

#include "platform/db/demo/bulk_insert.h"
#include "platform/db/demo/generator_parts.h"
#include "platform/db/demo/tables.h"

namespace qv::db::demo {
namespace {

constexpr std::uint64_t kJournalStream = 0x646B6F6E74726F6CULL;

constexpr long long kCheckRun = 1;   // written with the catalogue
constexpr long long kRepairRun = 2;  // made here
constexpr long long kRootCategory = 1;
constexpr long long kTradeDocuments = 2;  // "1.1", written with the catalogue
constexpr long long kSettlements = 3;     // "1.2"

struct Category {
    const char* key;  // the name the functions below use
    const char* kolejnosc;
    const char* nazwa;
    const char* kodTree;
    int prgkod;
    int poziom;
};

// Categories beside and below those the catalogue wrote; the tree path says where each one
// stands.
constexpr std::array<Category, 7> kCategories = {{
    {"faktury", "0000011.1.", "Faktury sprzedaży", "1.1.1", 3, 2},
    {"korekty", "0000011.2.", "Korekty faktur", "1.1.2", 3, 2},
    {"magazyn", "0000033.", "Magazyn", "1.3", 3, 1},
    {"stany", "0000033.1 .", "Stany magazynowe", "1.3.1", 3, 2},
    {"dokmag", "0000033.2.", "Dokumenty magazynowe", "1.3.2", 3, 2},
    {"kadry", "0000044.", "Moduł kadrowo-płacowy", "1.4", 5, 1},
    {"place", "0000044.1.", "Listy płac", "1.4.1", 3, 2},
}};

struct Function {
    const char* category;  // a key above, or "root", "handlowe", "rozrachunki"
    const char* nazwa;
    const char* procedura;
    const char* tablica;  // "" for findings without a table
    const char* opisIdentyf;
};

constexpr std::array<Function, 20> kFunctions = {{
    {"root", "Spójność słowników systemowych", "QK_Slowniki", "SLOWNIK", "Kod"},
    {"root", "Brakujące parametry konfiguracji", "QK_Konfiguracja", "", ""},
    {"handlowe", "Dokumenty bez kontrahenta", "QK_DokBezKontr", "DOKUMENT_HANDLOWY",
     "Numer dokumentu"},
    {"faktury", "Faktury bez pozycji", "QK_FakturyBezPoz", "DOKUMENT_HANDLOWY", "Numer dokumentu"},
    {"faktury", "Niezgodna stawka VAT pozycji", "QK_StawkaVat", "INTER_DOKH_VAT",
     "Numer dokumentu"},
    {"faktury", "Data sprzedaży po dacie wystawienia", "QK_DataSprzedazy", "DOKUMENT_HANDLOWY",
     "Numer dokumentu"},
    {"korekty", "Korekty bez dokumentu korygowanego", "QK_KorektyBezOryg", "DOKUMENT_HANDLOWY",
     "Numer korekty"},
    {"korekty", "Korekty z wartością zerową", "QK_KorektyZerowe", "", ""},
    {"rozrachunki", "Rozrachunki rozliczone ponad kwotę", "QK_Nadplaty", "ROZRACHUNEK",
     "Numer rozrachunku"},
    {"rozrachunki", "Płatności bez rozrachunku", "QK_PlatnosciBezRozr", "DOKUMENT_FINANSOWY",
     "Numer dokumentu"},
    {"magazyn", "Magazyny bez dokumentów", "QK_MagazynyPuste", "MAGAZYN", "Symbol magazynu"},
    {"stany", "Ujemne stany magazynowe", "QK_UjemneStany", "ARTYKUL", "Indeks"},
    {"stany", "Stany niezgodne z obrotami", "QK_StanyObroty", "ARTYKUL", "Indeks"},
    {"stany", "Artykuły bez jednostki miary", "QK_BezJednostki", "", ""},
    {"dokmag", "Dokumenty WZ bez faktury", "QK_WzBezFaktury", "DOKUMENT_MAGAZYNOWY",
     "Numer dokumentu"},
    {"dokmag", "Pozycje z ilością zerową", "QK_IloscZerowa", "POZYCJA_DOKUMENTU_MAGAZYNOWEGO",
     "Numer pozycji"},
    {"dokmag", "Przesunięcia bez dokumentu przyjęcia", "QK_MmBezPrzyjecia", "DOKUMENT_MAGAZYNOWY",
     "Numer dokumentu"},
    {"place", "Pracownicy bez stanowiska", "QK_PracBezStanowiska", "PRACOWNIK", "Kod pracownika"},
    {"place", "Listy płac bez wypłat", "QK_ListyBezWyplat", "", ""},
    {"handlowe", "Paragony bez fiskalizacji", "QK_ParagonyFiskalne", "DOKUMENT_HANDLOWY",
     "Numer paragonu"},
}};

constexpr std::array<const char*, 6> kFindings = {
    "Rekord nie spełnia warunku kontroli",          "Wartość pola różni się od wartości wyliczonej",
    "Brak powiązanego rekordu w tabeli nadrzędnej", "Rekord został zmieniony po zamknięciu okresu",
    "Powtórzony identyfikator w obrębie firmy",     "Data spoza dozwolonego zakresu",
};

class JournalCases {
  public:
    explicit JournalCases(Run& run)
        : run_(run),
          random_(run.options.seed ^ kJournalStream),
          journal_(run.db, "TOVARIX_DZIENNIK_KONTROLI", columns::kCheckJournal),
          categories_(run.db, "TOVARIX_KATEGORIA_KONTROLI", columns::kCheckCategory),
          functions_(run.db, "TOVARIX_FUNKCJA_KONTROLI", columns::kCheckFunction),
          entries_(run.db, "TOVARIX_ZAPIS_DZIENNIKA_KONTROLI", columns::kCheckJournalEntry),
          findings_(run.db, "TOVARIX_DOKUMENTY_DO_KONTROLI", columns::kCheckedDocument) {}

    void make() {
        journal_.row(kRepairRun, "N", 2LL, "2026-12-01 07:15:33");
        for (const Category& category : kCategories) {
            const long long id = run_.newId();
            categoryIds_.emplace_back(category.key, id);
            categories_.row(id, category.kolejnosc, category.nazwa, category.kodTree,
                            category.prgkod, category.poziom);
        }
        bool emptyCompany = false;
        for (const Function& function : kFunctions) {
            const long long id = run_.newId();
            functions_.row(id, categoryOf(function.category), function.nazwa, function.procedura);
            addRun(kCheckRun, id, function, random_.between(2, 6), emptyCompany);
            // The repair run repaired what some of the checks found.
            if (random_.chance(0.4)) {
                addRun(kRepairRun, id, function, random_.between(1, 3), emptyCompany);
            }
        }
    }

  private:
    long long categoryOf(std::string_view key) const {
        if (key == "root") {
            return kRootCategory;
        }
        if (key == "handlowe") {
            return kTradeDocuments;
        }
        if (key == "rozrachunki") {
            return kSettlements;
        }
        for (const auto& [name, id] : categoryIds_) {
            if (name == key) {
                return id;
            }
        }
        throw Error(1, "check journal cases: no category " + std::string(key));
    }

    // One function's part of a run and its findings; the first finding with a table gets an
    // empty company, and every fifth finding has no identifier.
    void addRun(long long journal, long long function, const Function& f, long long count,
                bool& emptyCompany) {
        const long long entry = run_.newId();
        entries_.row(entry, journal, function);
        for (long long i = 0; i < count; ++i) {
            const long long id = run_.newId();
            const char* opis = kFindings[static_cast<std::size_t>(random_.between(0, 5))];
            const bool hasTable = *f.tablica != '\0';
            const bool noIdentifier = hasTable && id % 5 == 0;
            const std::string number =
                noIdentifier ? std::string() : std::to_string(random_.between(1, 900)) + "/2026";
            std::string company = "Hurtownia Mazur";
            if (hasTable && !emptyCompany) {
                company.clear();
                emptyCompany = true;
            }
            findings_.row(id, entry, opis, number, f.opisIdentyf, f.tablica, company,
                          journal == kCheckRun ? "Wykryto" : "Naprawiono");
        }
    }

    Run& run_;
    Random random_;
    BulkInsert journal_;
    BulkInsert categories_;
    BulkInsert functions_;
    BulkInsert entries_;
    BulkInsert findings_;
    std::vector<std::pair<std::string_view, long long>> categoryIds_;
};

}  // namespace

void generateCheckJournalCases(Run& run) {
    JournalCases(run).make();
}

}  // namespace qv::db::demo
