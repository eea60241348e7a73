// The contractors the contractor list and its filter must show: blocked ones (trade blocked,
// or only flagged), one held by another user, EU contractors, payers with their branches,
// salesmen, classifications and price groups with long names, a barcode with an apostrophe,
// a correspondence address of its own, a warning note; and, over every contractor, RAKS
// account codes and classifier values (POLE1..POLE10 with the classifier store).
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

// A stream of its own: the contractors' cases never shift what the main stream draws.
constexpr std::uint64_t kCasesStream = 0x6B6F6E7472616865ULL;

// The classifier columns of contractors and the values the bulk gets (by the id's remainder).
constexpr std::array<const char*, 10> kClassifierColumns = {
    "Region",   "Segment", "Kanał sprzedaży",       "Branża", "Opiekun",
    "Wielkość", "Źródło",  "Program lojalnościowy", "Ryzyko", "Uwagi dodatkowe"};

// One row of the case table. It holds only what differs from case to case. CaseWriter supplies the
// ids, the account number, the links to classification, group, salesman and payer, and the name
// suffix. The rows below are filled by position and many neighbouring fields share a type, so two
// swapped values still compile.
struct CaseContractor {
    const char* name;
    const char* fullName;
    const char* country;
    const char* postcode;
    const char* town;
    const char* street;
    // Empty for Polish rows, because add() draws a number for them and does not read this field.
    const char* nip;  // EU contractors only
    bool supplier;
    // Also decides the RAKS code: a row that is both supplier and customer counts as a customer
    // and gets a 201 code.
    bool customer;
    // Decides whether add() writes a bank account and which discount it gives, while the choice of
    // NIP depends on country. The two must agree in a new row, as they do in DE and FR with true
    // and PL with false.
    bool eu;
    // Independent of the flag below: the first row has 1 and 1, the second 0 and 1, which gives
    // the case that is flagged without its trade being blocked.
    int zablokowany;  // trade blocked
    int blokowanie;   // the blocking flag
    int semafor;      // the user editing the record (0 = free)
    int warning;      // POKAZUJ_OSTRZEZENIE
    const char* barcode;
    const char* remarks;
    // A limit of 0 also makes addClassifierValues write 'Przedpłata' into POLE9.
    double creditLimit;
    // Above 0 the payment form becomes "przelew", otherwise "gotówka". Only this field counts, so
    // the German supplier with 0 here and 45 payable days is written with "gotówka".
    int receivableDays;
    int payableDays;
    // Only a switch: the address itself is fixed in add() and would be the same for every row that
    // sets it.
    bool correspondence;  // a correspondence address that differs from the seat
    bool payer;           // the payer of the branches that follow it
    // Such a row must stand after its payer in the list, since addCompany reads the list once from
    // top to bottom.
    bool branch;          // paid for by the last payer
};

// Company 1's cases; company 2 gets the first eight again under names of its own.
const std::vector<CaseContractor>& cases() {
    // Built on the first call and then shared, so the returned reference stays valid until the
    // program ends. The order of the rows matters: addCompany takes the first eight for other
    // companies and picks rows 9 and 10 by index, so a row inserted before them changes which
    // cases those are.
    static const std::vector<CaseContractor> list = {
        {"Hurtownia Zablokowana Sp. z o.o.",
         "Hurtownia Zablokowana Spółka z o.o.",
         "PL",
         "30-415",
         "Kraków",
         "Zakopiańska 62",
         "",
         false,
         true,
         false,
         1,
         1,
         0,
         0,
         "5907000000011",
         "Obrót wstrzymany do czasu spłaty zadłużenia",
         0.0,
         14,
         0,
         false,
         false,
         false},
        {"Sklep Wstrzymany Kowalczyk",
         "Sklep Spożywczy Wstrzymany Jan Kowalczyk",
         "PL",
         "31-150",
         "Kraków",
         "Długa 19",
         "",
         false,
         true,
         false,
         0,
         1,
         0,
         0,
         "5907000000028",
         "",
         5000.0,
         7,
         0,
         false,
         false,
         false},
        {"Handel Edytowany Nowicki",
         "Handel Hurtowy Edytowany Piotr Nowicki",
         "PL",
         "00-867",
         "Warszawa",
         "Chłodna 51",
         "",
         true,
         true,
         false,
         0,
         0,
         2,
         0,
         "5907000000035",
         "",
         20000.0,
         21,
         30,
         false,
         false,
         false},
        {"Müller Lebensmittel GmbH",
         "Müller Lebensmittel Gesellschaft mit beschränkter Haftung",
         "DE",
         "10115",
         "Berlin",
         "Invalidenstraße 117",
         "DE811234567",
         true,
         false,
         true,
         0,
         0,
         0,
         0,
         "4001234500017",
         "Dostawy wewnątrzwspólnotowe",
         0.0,
         0,
         45,
         false,
         false,
         false},
        {"Dupont Distribution SARL",
         "Dupont Distribution Société à responsabilité limitée",
         "FR",
         "69002",
         "Lyon",
         "Rue de la République 14",
         "FR40303265045",
         false,
         true,
         true,
         0,
         0,
         0,
         0,
         "3001234500012",
         "",
         80000.0,
         30,
         0,
         false,
         false,
         false},
        {"Piekarnia O'Brien",
         "Piekarnia Rzemieślnicza O'Brien Patrick O'Brien",
         "PL",
         "80-831",
         "Gdańsk",
         "Długi Targ 8",
         "",
         false,
         true,
         false,
         0,
         0,
         0,
         0,
         "590'7788",
         "Kod kreskowy z apostrofem",
         3000.0,
         7,
         0,
         false,
         false,
         false},
        {"Biuro Rachunkowe Wiśniewska",
         "Biuro Rachunkowe Małgorzata Wiśniewska",
         "PL",
         "90-102",
         "Łódź",
         "Piotrkowska 120",
         "",
         false,
         true,
         false,
         0,
         0,
         0,
         0,
         "5907000000042",
         "Korespondencja na skrytkę pocztową",
         10000.0,
         14,
         0,
         true,
         false,
         false},
        {"Dłużnik Ostrzeżony Sp. j.",
         "Dłużnik Ostrzeżony Wójcik i Wspólnicy Spółka Jawna",
         "PL",
         "40-004",
         "Katowice",
         "Mariacka 3",
         "",
         false,
         true,
         false,
         0,
         0,
         0,
         1,
         "5907000000059",
         "Zaległe płatności – sprawdzić przed sprzedażą",
         0.0,
         0,
         0,
         false,
         false,
         false},
        {"Dostawca i Odbiorca Kamiński",
         "Przedsiębiorstwo Wielobranżowe Tomasz Kamiński",
         "PL",
         "61-806",
         "Poznań",
         "Święty Marcin 29",
         "",
         true,
         true,
         false,
         0,
         0,
         0,
         0,
         "5907000000066",
         "",
         150000.0,
         30,
         30,
         false,
         false,
         false},
        {"Centrala Zakupowa Społem",
         "Centrala Zakupowa Społem Spółdzielnia Spożywców",
         "PL",
         "50-079",
         "Wrocław",
         "Ruska 46",
         "",
         false,
         true,
         false,
         0,
         0,
         0,
         0,
         "5907000000073",
         "Płatnik za oddziały",
         250000.0,
         30,
         0,
         false,
         true,
         false},
        {"Społem Oddział Oleśnica",
         "Społem Spółdzielnia Spożywców Oddział Oleśnica",
         "PL",
         "56-400",
         "Oleśnica",
         "Rynek 12",
         "",
         false,
         true,
         false,
         0,
         0,
         0,
         0,
         "5907000000080",
         "Płaci centrala",
         0.0,
         30,
         0,
         false,
         false,
         true},
        {"Społem Oddział Trzebnica",
         "Społem Spółdzielnia Spożywców Oddział Trzebnica",
         "PL",
         "55-100",
         "Trzebnica",
         "Daszyńskiego 4",
         "",
         false,
         true,
         false,
         0,
         0,
         0,
         0,
         "5907000000097",
         "Płaci centrala",
         0.0,
         30,
         0,
         false,
         false,
         true},
    };
    return list;
}

// Writes the case rows of one company after another through five bulk inserts. addCompany makes
// the records that contractors refer to and settles who pays for whom; add() turns one table row
// into a contractor and, outside the EU cases, its account. One random stream runs through all
// companies, so adding or moving a case changes the account numbers and NIPs of the cases after
// it.
class CaseWriter {
  public:
    // The same seed gives the same case data again, because the stream's start depends only on the
    // seed and the constant. The column list of KONTRAHENT fixes the order in which add() has to
    // pass its values.
    explicit CaseWriter(Run& run)
        : run_(run),
          random_(run.options.seed ^ kCasesStream),
          contractors_(run.db, "KONTRAHENT", {"ID_KONTRAHENTA",
                                              "ID_FIRMY",
                                              "NAZWA",
                                              "NAZWA_PELNA",
                                              "NIP",
                                              "SYM_KRAJU",
                                              "KOD_POCZTOWY",
                                              "MIEJSCOWOSC",
                                              "ULICA_LOKAL",
                                              "KOD_POCZTOWY_KOR",
                                              "MIEJSCOWOSC_KOR",
                                              "ULICA_LOKAL_KOR",
                                              "DOSTAWCA",
                                              "ODBIORCA",
                                              "PLATNIK_VAT",
                                              "KONTRAHENTUE",
                                              "BLOKOWANIE",
                                              "ZABLOKOWANY",
                                              "FLAGA_STANU",
                                              "POKAZUJ_OSTRZEZENIE",
                                              "SEMAFOR",
                                              "ID_KLASYFIKACJI",
                                              "ID_GRUPY",
                                              "ID_PLATNIKA",
                                              "ID_HANDLOWCA",
                                              "ID_RACHUNKU",
                                              "KOD_KONTRAHENTA",
                                              "KOD_KRESKOWY",
                                              "WYROZNIK",
                                              "FORMA_PLATNOSCI",
                                              "TERMIN_NALEZNOSCI",
                                              "TERMIN_ZOBOWIAZAN",
                                              "LIMIT_KUPIECKI",
                                              "DOMYSLNY_RABAT",
                                              "UWAGI"}),
          accounts_(run.db, "RACHUNEK_KONTRAHENTA", columns::kContractorAccount),
          groups_(run.db, "GRUPA_KONTRAHENTA", columns::kContractorGroup),
          classes_(run.db, "KLASYFIKACJA_KONTRAHENTA", columns::kContractorClassification),
          employees_(
              run.db, "PRACOWNIK",
              {"ID_PRACOWNIKA", "ID_FIRMY", "NAZWISKO", "IMIE_1", "KOD_PRACOWNIKA", "STANOWISKO"}) {
    }

    // Any company whose id is not 1 is treated as the second one and gets the same names with the
    // same suffix.
    void addCompany(const Company& company) {
        const bool first = company.id == 1;
        // This id, the group's and the salesman's must stay the first three taken here, in front
        // of any contractor's. generateContractorCases works out the id of the first case from
        // that count.
        const long long classification = run_.newId();
        classes_.row(classification, company.id,
                     first ? "Klienci kluczowi regionu południowego"
                           : "Odbiorcy sieciowi z umową ramową na cały rok");
        const long long group = run_.newId();
        groups_.row(group, company.id,
                    first ? "Hurt z rabatem progowym powyżej 10 000 zł"
                          : "Sieci handlowe z rabatem ilościowym i premią",
                    first ? 7.5 : 4.0);
        const long long salesman = run_.newId();
        employees_.row(salesman, company.id, first ? "Wójcik" : "Kaczmarek",
                       first ? "Marek" : "Ewa", "H" + std::to_string(salesman),
                       "Przedstawiciel handlowy");
        // The first eight rows contain neither a payer nor a branch, so for other companies the
        // payer stays 0 throughout the loop.
        const std::size_t count = first ? cases().size() : 8;
        long long payer = 0;
        for (std::size_t k = 0; k < count; ++k) {
            const CaseContractor& c = cases()[k];
            const long long id = run_.newId();
            // Remembers the latest payer for the branches after it. Row 9 stores its own id here,
            // and rows 10 and 11 then pass that id on. The payer itself is no branch and is
            // written with 0, as is every contractor without a payer.
            payer = c.payer ? id : payer;
            add(company, c, id, first ? "" : " (Wisła)", classification, group, salesman,
                c.branch ? payer : 0);
        }
        if (!first) {
            // The second company's own payer and branch.
            const long long centre = run_.newId();
            // The centre's id is taken beforehand because the branch written next needs it as its
            // payer.
            add(company, cases()[9], centre, " (Wisła)", classification, group, salesman, 0);
            add(company, cases()[10], run_.newId(), " (Wisła)", classification, group, salesman,
                centre);
        }
    }

  private:
    // Writes one contractor. A payer of 0 means that no other contractor pays for it.
    void add(const Company& company, const CaseContractor& c, long long id,
             const std::string& suffix, long long classification, long long group,
             long long salesman, long long payer) {
        // EU contractors keep 0 here and get no row in RACHUNEK_KONTRAHENTA.
        long long account = 0;
        if (!c.eu) {
            // The account reuses the contractor's id, so it takes no further id from the run and
            // both rows can be matched directly.
            account = id;
            const std::string number = makeAccountNumber(random_, "10201026");
            // The number is split: its first two characters go into a column of their own, after
            // the rest.
            accounts_.row(account, id, 1LL, number.substr(2), number.substr(0, 2), "PLN");
        }
        const std::string name = std::string(c.name) + suffix;
        // Polish contractors get a valid NIP; EU ones keep their VAT number with its prefix.
        const std::string nip = std::string(c.country) == "PL" ? makeNip(random_) : c.nip;
        const bool kor = c.correspondence;
        // The values must follow the constructor's column list one by one. Note that blokowanie
        // comes before zablokowany here, the reverse of their order in CaseContractor; both are
        // int, so a mix-up would go unnoticed. Without a correspondence address its three columns
        // are left empty and the seat is not copied into them.
        contractors_.row(id, company.id, name, std::string(c.fullName) + suffix, nip, c.country,
                         c.postcode, c.town, c.street, kor ? "90-950" : "", kor ? "Łódź 1" : "",
                         kor ? "Skrytka pocztowa 412" : "", c.supplier ? 1 : 0, c.customer ? 1 : 0,
                         1, c.eu ? 1 : 0, c.blokowanie, c.zablokowany, 0, c.warning, c.semafor,
                         classification, group, payer, salesman, account, id, c.barcode,
                         "ZP" + std::to_string(id), c.receivableDays > 0 ? "przelew" : "gotówka",
                         c.receivableDays, c.payableDays, c.creditLimit, c.eu ? 0.0 : 2.5,
                         c.remarks);
    }

    // Held by reference, so the run has to outlive the writer.
    Run& run_;
    Random random_;
    BulkInsert contractors_;
    BulkInsert accounts_;
    BulkInsert groups_;
    BulkInsert classes_;
    BulkInsert employees_;
};

// RAKS account codes of every contractor: receivables 201, liabilities 202.
void addRaksCodes(Run& run) {
    // The padding keeps the last six characters: id 42 becomes '0000042' and then '000042', which
    // gives '201-2-1-000042' for a customer. An id of more than six digits would lose its leading
    // ones. Codes that are already set stay untouched.
    run.db.executeNative(
        "update KONTRAHENT set RAKS_KOD_KONTRAHENTA = "
        "(case when ODBIORCA = 1 then '201-2-1-' else '202-2-1-' end) || "
        "substr('00000' || ID_KONTRAHENTA, -6) where RAKS_KOD_KONTRAHENTA is null");
}

// Classifier values: the columns of "Kontrahent", a few values over the bulk (POLE1 keeps the
// region the contractors were made with), every column filled for the first case contractor,
// and the classifier store holding the same values as the POLE columns.
void addClassifierValues(Run& run, long long everyColumn) {
    // The variable hides the namespace of the same name, yet columns::kClassifierColumn still
    // resolves, because a name before :: is looked up only among namespaces, types and templates.
    BulkInsert columns(run.db, "KLASYFIKATOR_KOLUMNA", columns::kClassifierColumn);
    for (std::size_t k = 0; k < kClassifierColumns.size(); ++k) {
        // Numbers start at 1 so that they equal the POLE suffix: index 2, "Kanał sprzedaży",
        // becomes number 3 and describes POLE3.
        columns.row("Kontrahent", static_cast<long long>(k + 1), kClassifierColumns[k], 1);
    }
    // The values follow from the id alone, apart from POLE9. Id 12 gets 'Segment A' (12 % 3 = 0),
    // 'Internet' (12 % 4 = 0) and no POLE4 (12 % 5 = 2). POLE2 always receives a value, so it can
    // serve as the mark of rows already done; those keep all their columns.
    run.db.executeNative(
        "update KONTRAHENT set "
        "POLE2 = case ID_KONTRAHENTA % 3 when 0 then 'Segment A' when 1 then 'Segment B' "
        "else 'Segment C' end, "
        "POLE3 = case when ID_KONTRAHENTA % 4 = 0 then 'Internet' when ID_KONTRAHENTA % 4 = 1 "
        "then 'Przedstawiciel' else null end, "
        "POLE4 = case when ID_KONTRAHENTA % 5 = 0 then 'Gastronomia' when ID_KONTRAHENTA % 5 = 1 "
        "then 'Detal spożywczy' else null end, "
        "POLE9 = case when LIMIT_KUPIECKI = 0 then 'Przedpłata' else null end "
        "where POLE2 is null");
    // The parameter is a contractor's id, not a switch.
    const std::string id = std::to_string(everyColumn);
    // Replaces the region of this one contractor and leaves POLE2, POLE3, POLE4 and POLE9 as the
    // update above set them. The text of POLE10 has 48 characters up to and including the blank
    // after the colon, and the 52 added ones bring it to exactly 100.
    run.db.executeNative(
        "update KONTRAHENT set POLE1 = 'Region małopolskie', POLE5 = 'Marek Wójcik', "
        "POLE6 = 'Średnia', POLE7 = 'Targi Poznań 2025', POLE8 = 'Złota karta', "
        "POLE10 = 'Wartość dodatkowa o pełnej długości stu znaków: " +
        std::string(52, 'x') + "' where ID_KONTRAHENTA = " + id);
    // Has to come after both updates, as it copies what the columns hold at this moment; a later
    // change to a POLE column would leave the store behind. It goes over all contractors, not just
    // the cases, and columns that are null or empty get no row. It does not look for rows already
    // in the store.
    for (int k = 1; k <= 10; ++k) {
        const std::string column = "POLE" + std::to_string(k);
        run.db.executeNative(
            "insert into KLASYFIKATOR_WARTOSC (RODZAJ, ID, NR, WARTOSC) select 'Kontrahent', "
            "ID_KONTRAHENTA, " +
            std::to_string(k) + ", " + column + " from KONTRAHENT where " + column +
            " is not null and " + column + " <> ''");
    }
}

}  // namespace

// The steps build on each other: the contractors must exist before the RAKS codes and classifier
// values are set, since both updates run over the whole KONTRAHENT table.
void generateContractorCases(Run& run) {
    long long firstCase = 0;
    {
        // The inner block ends the writer and its bulk inserts before the updates below start, so
        // that no contractor row is still in its hands when they run.
        CaseWriter writer(run);
        for (const Company& company : run.companies) {
            // Zero stands for "not set yet", so only the first company in the list counts. With no
            // companies it stays 0 and is passed on as such.
            if (firstCase == 0) {
                // Must be read before addCompany takes any ids, and counts on newId handing out
                // nextId and moving up by one. With nextId at 500, the three records take 500 to
                // 502 and the first case gets 503. Taking another id earlier in addCompany means
                // changing the 3.
                firstCase = run.nextId + 3;  // after the classification, group and salesman
            }
            writer.addCompany(company);
        }
    }
    addRaksCodes(run);
    addClassifierValues(run, firstCase);
}

}  // namespace qv::db::demo
