// Companies, their addresses, accounts and cash desks, warehouses, users, employees,
// document types and the small dictionaries.

#include <array>
#include <string>

#include "platform/db/demo/bulk_insert.h"
#include "platform/db/demo/calendar.h"
#include "platform/db/demo/generator_parts.h"
#include "platform/db/demo/polish_data.h"
#include "platform/db/demo/tables.h"

namespace qv::db::demo {
namespace {

// Makes one draw per digit, so leading zeros can occur and a count of zero gives an empty string.
// The draws advance the shared generator, so adding or dropping one changes the values drawn after
// it.
std::string digits(Random& random, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += static_cast<char>('0' + random.between(0, 9));
    }
    return text;
}

// Takes the remainder digit by digit, because the 30-digit text from makeAccountNumber fits no
// built-in integer. The rest stays below 97, so the intermediate value is at most 969. For "252"
// it goes 2, 25, then 252 % 97 = 58. The text must hold decimal digits only; an empty one gives 0.
int mod97(std::string_view number) {
    int rest = 0;
    for (char c : number) {
        rest = (rest * 10 + (c - '0')) % 97;
    }
    return rest;
}

// The fixed texts of one company; its ids come from its place in kCompanies, and its tax numbers
// and account number are drawn in insertCompanies.
struct CompanySeed {
    const char* name;
    const char* fullName;
    const char* street;
    const char* postcode;
    const char* city;
    const char* province;
    const char* header;
};

// The order matters: the first entry gets id 1, and the code below ties the second warehouse, the
// later address and the users to that id.
constexpr std::array kCompanies = {
    CompanySeed{"Hurtownia Mazur", "Hurtownia Spożywcza „Mazur” Spółka z o.o.", "ul. Żołnierska 48",
                "10-561", "Olsztyn", "warmińsko-mazurskie",
                "Hurtownia Spożywcza „Mazur” Sp. z o.o., ul. Żołnierska 48, 10-561 Olsztyn"},
    CompanySeed{"PH Wisła", "Przedsiębiorstwo Handlowe „Wisła” Spółka Akcyjna", "ul. Zabłocie 13",
                "30-701", "Kraków", "małopolskie",
                "PH „Wisła” S.A., ul. Zabłocie 13, 30-701 Kraków"},
};

void insertSmallDictionaries(Run& run) {
    BulkInsert currencies(run.db, "WALUTY", {"SYM_WALUTY", "NAZWA", "PRZELICZNIK"});
    currencies.row("PLN", "złoty polski", 1.0);
    currencies.row("EUR", "euro", 4.2675);
    currencies.row("USD", "dolar amerykański", 3.9412);

    BulkInsert countries(run.db, "KRAJE", {"SYM_KRAJU", "NAZWA", "UE"});
    countries.row("PL", "Polska", 1);
    countries.row("DE", "Niemcy", 1);
    countries.row("CZ", "Czechy", 1);
    countries.row("UA", "Ukraina", 0);

    BulkInsert provinces(run.db, "WOJEWODZTWO", {"ID_WOJEWODZTWA", "NAZWA"});
    const std::array<std::string_view, 16> names = {
        "dolnośląskie",   "kujawsko-pomorskie",  "lubelskie",     "lubuskie",
        "łódzkie",        "małopolskie",         "mazowieckie",   "opolskie",
        "podkarpackie",   "podlaskie",           "pomorskie",     "śląskie",
        "świętokrzyskie", "warmińsko-mazurskie", "wielkopolskie", "zachodniopomorskie"};
    // Ids run from 1 to 16 in the order of the list, so a name inserted in the middle would
    // renumber those after it. Company addresses store the province as text, not as this id.
    for (std::size_t i = 0; i < names.size(); ++i) {
        provinces.row(static_cast<long long>(i + 1), names[i]);
    }

    BulkInsert rates(run.db, "STAWKA_VAT", columns::kVatRate);
    rates.row("23", 23.0, "stawka podstawowa 23%", 1);
    rates.row("8", 8.0, "stawka obniżona 8%", 1);
    rates.row("5", 5.0, "stawka obniżona 5%", 1);
    // This row and the next both have the rate 0.0; only the symbol tells them apart, so a rate
    // cannot be looked up by its number alone.
    rates.row("0", 0.0, "stawka 0%", 1);
    rates.row("zw", 0.0, "zwolniona", 1);

    BulkInsert forms(run.db, "FORMA_PLATNOSCI", {"ID_FORMY", "NAZWA", "TERMIN"});
    forms.row(1LL, "gotówka", 0);
    forms.row(2LL, "przelew", 14);
    forms.row(3LL, "karta", 0);
    forms.row(4LL, "przedpłata", 0);

    BulkInsert banks(run.db, "BANKI", {"ID_BANKU", "NAZWA", "SWIFT", "MIEJSCOWOSC"});
    // The company accounts made in insertCompanies refer to this bank by the fixed id 1.
    banks.row(1LL, "PKO Bank Polski S.A.", "BPKOPLPW", "Warszawa");
    banks.row(2LL, "Bank Pekao S.A.", "PKOPPLPW", "Warszawa");
    banks.row(3LL, "Santander Bank Polska S.A.", "WBKPPLPP", "Warszawa");
    banks.row(4LL, "Bank Spółdzielczy w Łomży", "GBWCPLPP", "Łomża");

    BulkInsert offices(run.db, "URZEDY",
                       {"ID_URZEDU", "NAZWA", "KOD_POCZTOWY", "MIEJSCOWOSC", "ULICA_LOKAL"});
    offices.row(1LL, "Urząd Skarbowy w Olsztynie", "10-950", "Olsztyn", "ul. Emilii Plater 1");
    offices.row(2LL, "Pierwszy Urząd Skarbowy Kraków", "31-539", "Kraków", "ul. Wrocławska 20");
    offices.row(3LL, "Zakład Ubezpieczeń Społecznych", "01-748", "Warszawa", "ul. Szamocka 3, 5");

    BulkInsert interest(run.db, "TABELA_ODSETEK", {"ID_TABELI", "NAZWA", "DATA_OD", "STOPA"});
    interest.row(1LL, "Odsetki ustawowe za opóźnienie", dayNumber(2023, 10, 5), 11.25);
    interest.row(2LL, "Odsetki za opóźnienie w transakcjach handlowych", dayNumber(2024, 1, 1),
                 15.75);
}

// Writes each company with one address, one account and one cash desk, and appends it to
// run.companies, which the warehouse and document type steps then walk through. It must therefore
// run before them.
void insertCompanies(Run& run) {
    BulkInsert companies(run.db, "FIRMA",
                         {"ID_FIRMY", "NAZWA", "NAZWA_PELNA", "NIP", "REGON", "NAGLOWEK1",
                          "NAGLOWEK2", "ID_ADRESU_DOMYSLNEGO", "SYM_WAL"});
    BulkInsert addresses(run.db, "ADRESY_FIRMY",
                         {"ID_ADRESU", "ID_FIRMY", "DATA", "RODZAJ_ADRESU", "ULICA", "NR_DOMU",
                          "NR_LOKALU", "KOD_POCZTOWY", "MIEJSCOWOSC", "SYM_KRAJU", "WOJEWODZTWO"});
    BulkInsert accounts(
        run.db, "RACHUNEK_FIRMY",
        {"ID_RACHUNKU", "ID_FIRMY", "ID_BANKU", "NUMER_RACHUNKU", "LK", "SYM_WALUTY", "DOMYSLNY"});
    BulkInsert desks(run.db, "KASY_FIRMY",
                     {"ID_KASY", "ID_FIRMY", "NAZWA", "SYMBOL", "SYM_WALUTY"});
    long long id = 0;
    for (const CompanySeed& seed : kCompanies) {
        ++id;
        Company company;
        company.id = id;
        company.city = seed.city;
        // The first address shares the company's id, here 1 and 2, and stays the default one. The
        // later address after the loop has the fixed id 3, which a third company in kCompanies
        // would also use.
        const long long address = id;
        // Both numbers are drawn into variables first, because C++ leaves the evaluation order of
        // function arguments open; drawn inside the row call, they could come out differently with
        // another compiler.
        const std::string nip = makeNip(run.random);
        const std::string regon = makeRegon(run.random);
        // The second header text starts its own line: the printouts join the two texts as
        // they stand.
        companies.row(id, seed.name, seed.fullName, nip, regon, seed.header,
                      "\r\ntel. (89) 527 31 00, biuro@" + asciiLower(seed.name) + ".pl", address,
                      "PLN");
        addresses.row(address, id, dayNumber(2020, 1, 1), "S", seed.street, "", "", seed.postcode,
                      seed.city, "PL", seed.province);
        const std::string number = makeAccountNumber(run.random, "10201026");
        company.bankAccount = id;
        // The 26-digit number is split between two columns: the first two digits, the check
        // digits, go to LK and the other 24 to NUMER_RACHUNKU.
        accounts.row(id, id, 1LL, number.substr(2), number.substr(0, 2), "PLN", 1);
        company.cashDesk = id;
        desks.row(id, id, "Kasa główna", "KG", "PLN");
        run.companies.push_back(std::move(company));
    }
    // The first company moved in the middle of the period: a later address.
    addresses.row(3LL, 1LL, dayNumber(2026, 4, 1), "S", "ul. Lubelska", "44", "B", "10-409",
                  "Olsztyn", "PL", "warmińsko-mazurskie");
}

// Warehouse ids count on across companies: company 1 gets 1 (MG) and 2 (MH), company 2 gets 3
// (MG). Each company's list keeps that order, so its main warehouse comes first.
void insertWarehouses(Run& run) {
    BulkInsert warehouses(run.db, "MAGAZYN",
                          {"ID_MAGAZYNU", "ID_FIRMY", "SYMBOL", "NAZWA", "NAGLOWEK", "ID_RACHUNKU",
                           "KOD_POCZTOWY", "MIEJSCOWOSC", "ULICA_LOKAL"});
    long long id = 0;
    for (Company& company : run.companies) {
        const bool big = company.id == 1;
        const std::array<std::pair<const char*, const char*>, 2> kinds = {
            std::pair{"MG", "Magazyn główny"}, std::pair{"MH", "Magazyn hurtowy"}};
        const int count = big ? 2 : 1;
        for (int i = 0; i < count; ++i) {
            ++id;
            // The header text is filled only for the second warehouse, which only company 1 has;
            // that is why the text can name that company outright.
            warehouses.row(id, company.id, kinds[i].first,
                           std::string(kinds[i].second) + " " + company.city,
                           i == 1 ? "Hurtownia Mazur – Magazyn hurtowy, ul. Towarowa 7" : "",
                           company.bankAccount, "", company.city, "");
            company.warehouses.push_back(id);
        }
    }
}

// Employee and user share one id, and all the people belong to company 1 and group 1, so the
// second company gets none of its own.
void insertPeople(Run& run) {
    BulkInsert employees(run.db, "PRACOWNIK",
                         {"ID_PRACOWNIKA", "ID_FIRMY", "NAZWISKO", "IMIE_1", "PESEL",
                          "KOD_PRACOWNIKA", "STANOWISKO"});
    BulkInsert users(run.db, "UZYTKOWNIK", columns::kUser);
    BulkInsert groups(run.db, "GRUPAUZYTKOWNIKOW", {"ID_GRUPY", "NAZWA", "ID_FIRMY"});
    BulkInsert members(run.db, "UZYTKOWNIKGRUPY", columns::kUserInGroup);
    groups.row(1LL, "Administratorzy", 1LL);
    struct Person {
        const char* surname;
        const char* name;
        const char* login;
        const char* position;
    };
    const std::array<Person, 3> people = {
        Person{"Administrator", "", "admin", "Administrator systemu"},
        Person{"Nowak", "Anna", "anowak", "Główna księgowa"},
        Person{"Zieliński", "Piotr", "pzielinski", "Kierownik magazynu"}};
    long long id = 0;
    for (const Person& person : people) {
        ++id;
        // An empty first name leaves the surname alone, without a leading space: "Administrator",
        // but "Anna Nowak".
        const std::string full = *person.name != 0 ? std::string(person.name) + " " + person.surname
                                                   : std::string(person.surname);
        employees.row(id, 1LL, person.surname, person.name, digits(run.random, 11),
                      "P" + std::to_string(id), person.position);
        // Every demo user holds every right.
        users.row(id, full, person.login, id, 1LL, 1, 0);
        members.row(id, 1LL);
    }
}

// Writes the document types for each company and records their ids in the company's maps under the
// signature, so the same signature leads to a different id in each company.
void insertDocumentTypes(Run& run) {
    BulkInsert trade(run.db, "TYP_DOKUMENTU_HANDLOWEGO", columns::kTradeDocumentType);
    BulkInsert warehouse(run.db, "TYP_DOKUMENTU_MAGAZYNOWEGO",
                         {"ID_TYPU", "ID_FIRMY", "SYGNATURA", "NAZWA", "RODZAJ"});
    BulkInsert finance(run.db, "TYP_DOKUMENTU_FINANSOWEGO",
                       {"ID_TYPU", "ID_FIRMY", "SYGNATURA", "NAZWA", "ZNAK"});
    // The kind is stored as text for trade and warehouse types, while for finance types it only
    // gives the sign of the amount.
    struct Type {
        const char* signature;
        const char* name;
        const char* kind;
    };
    const std::array<Type, 5> tradeTypes = {
        Type{"FV", "Faktura VAT sprzedaży", "s"}, Type{"FVk", "Korekta faktury VAT", "ks"},
        Type{"PR", "Paragon", "s"}, Type{"FZ", "Faktura VAT zakupu", "z"},
        Type{"FZk", "Korekta faktury zakupu", "kz"}};
    const std::array<Type, 6> warehouseTypes = {
        Type{"WZ", "Wydanie zewnętrzne", "Rozchód"},
        Type{"PZ", "Przyjęcie zewnętrzne", "Przychód"},
        Type{"WZk", "Korekta wydania zewnętrznego", "Korekta rozchodu"},
        Type{"PZk", "Korekta przyjęcia zewnętrznego", "Korekta przychodu"},
        Type{"MW", "Przesunięcie międzymagazynowe – wydanie", "MW"},
        Type{"MP", "Przesunięcie międzymagazynowe – przyjęcie", "MP"}};
    const std::array<Type, 4> financeTypes = {
        Type{"KP", "Kasa przyjmie", "+"}, Type{"KW", "Kasa wyda", "-"},
        Type{"BP", "Bank – wpłata", "+"}, Type{"BW", "Bank – wypłata", "-"}};
    // One counter serves all three tables, so no id repeats between them. Company 1 gets 1-5 for
    // trade, 6-11 for warehouse and 12-15 for finance; company 2 gets 16-30 in the same way. A
    // type added to these lists shifts the ids after it.
    long long id = 0;
    for (Company& company : run.companies) {
        for (const Type& type : tradeTypes) {
            company.tradeTypes[type.signature] = ++id;
            // The last value marks corrections: the kinds "ks" and "kz" start with a small k and
            // give 1, "s" and "z" give 0.
            trade.row(id, company.id, type.signature, type.name, type.kind,
                      type.kind[0] == 'k' ? 1 : 0);
        }
        for (const Type& type : warehouseTypes) {
            company.warehouseTypes[type.signature] = ++id;
            warehouse.row(id, company.id, type.signature, type.name, type.kind);
        }
        for (const Type& type : financeTypes) {
            company.financeTypes[type.signature] = ++id;
            finance.row(id, company.id, type.signature, type.name, type.kind[0] == '+' ? 1 : -1);
        }
    }
    // Invoices for receipts and RO documents: their ids follow the others', which stay as
    // they were.
    for (Company& company : run.companies) {
        // With two companies the FN types get the ids 31 and 32, and the RO types after them 33
        // and 34.
        company.tradeTypes["FN"] = ++id;
        trade.row(id, company.id, "FN", "Faktura VAT do paragonu", "s", 0);
    }
    for (Company& company : run.companies) {
        company.warehouseTypes["RO"] = ++id;
        warehouse.row(id, company.id, "RO", "Dokument RO", "Rozchód");
    }
}

}  // namespace

// Returns ten digits, the last being the weighted sum of the first nine modulo 11. For 123456788
// the sum is 223 and the remainder 3, giving 1234567883.
std::string makeNip(Random& random) {
    static const int kWeights[] = {6, 5, 7, 2, 3, 4, 5, 6, 7};
    while (true) {
        // The first digit is never zero. It is drawn in its own statement because the operands of
        // + may be evaluated in either order, and the draws must keep theirs.
        const long long first = random.between(1, 9);
        std::string nip = std::to_string(first) + digits(random, 8);
        int sum = 0;
        for (int i = 0; i < 9; ++i) {
            sum += (nip[i] - '0') * kWeights[i];
        }
        // A remainder of 10 is no single digit, so the whole number is drawn again: 123456789 has
        // the sum 230 and is rejected. The number of draws per call therefore varies.
        if (sum % 11 != 10) {
            return nip + static_cast<char>('0' + sum % 11);
        }
    }
}

// Returns nine digits, the last being the check digit. For 12345678 the weighted sum is 192, which
// leaves 5 modulo 11, giving 123456785.
std::string makeRegon(Random& random) {
    static const int kWeights[] = {8, 9, 2, 3, 4, 5, 6, 7};
    const long long first = random.between(1, 9);
    std::string regon = std::to_string(first) + digits(random, 7);
    int sum = 0;
    for (int i = 0; i < 8; ++i) {
        sum += (regon[i] - '0') * kWeights[i];
    }
    // Unlike in makeNip, a remainder of 10 becomes the check digit 0, so no second draw is needed.
    return regon + static_cast<char>('0' + (sum % 11) % 10);
}

// Returns two check digits, the bank code and 16 drawn digits. The code must be all digits, and
// eight of them give the 26 digits that insertCompanies splits up.
std::string makeAccountNumber(Random& random, std::string_view bankCode) {
    const std::string rest = std::string(bankCode) + digits(random, 16);
    // IBAN check: the number, then "PL" as 2521, then 00; check digits = 98 - mod 97.
    const int check = 98 - mod97(rest + "252100");
    char text[8];
    // The check value lies between 2 and 98, so it needs padding to two digits: a remainder of 95
    // gives 3, written as "03". Without the zero the split into check digits and number would slip
    // by one place.
    std::snprintf(text, sizeof text, "%02d", check);
    return text + rest;
}

// Companies must come before warehouses and document types, which loop over run.companies and
// would write nothing for an empty list. Companies and people both draw from run.random, so
// swapping them would also change the numbers a seed gives.
void generateDictionaries(Run& run) {
    insertSmallDictionaries(run);
    insertCompanies(run);
    insertWarehouses(run);
    insertPeople(run);
    insertDocumentTypes(run);
}

}  // namespace qv::db::demo
