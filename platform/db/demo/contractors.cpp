// Contractors with their addresses over time, contact persons, bank accounts, groups and
// classifications.

#include <algorithm>
#include <string>

#include "platform/db/demo/bulk_insert.h"
#include "platform/db/demo/calendar.h"
#include "platform/db/demo/generator_parts.h"
#include "platform/db/demo/polish_data.h"
#include "platform/db/demo/tables.h"

namespace qv::db::demo {
namespace {

// Fills the contractor tables for each company of a run and leaves the new ids on the company for
// later generators. generateContractors first writes a company's groups and classifications,
// because their ids are handed to ContractorWriter::add, which builds one contractor from the free
// helpers and writes its bank account, later address and contact persons along with it. Random
// draws and new ids come from the shared Run, so adding, dropping or moving a draw changes the
// content generated after it. The customers and suppliers lists of a company are never left empty.
struct Address {
    std::string street;
    std::string postcode;
    std::string town;
    std::string province;
};

// Every random draw is its own statement: the order of evaluation inside one expression
// is not fixed by the language, and the content must not depend on the compiler.
Address makeAddress(Random& random) {
    const Town& town = random.pick(towns());
    const std::string_view street = random.pick(streets());
    const long long house = random.between(1, 120);
    const bool flat = random.chance(0.3);
    // A number is drawn only when there is a flat, so an address takes one draw fewer without it.
    const long long flatNumber = flat ? random.between(1, 40) : 0;
    const long long postcodeEnd = random.between(10, 99);
    Address address;
    address.street = std::string(street) + " " + std::to_string(house);
    if (flat) {
        address.street += "/" + std::to_string(flatNumber);
    }
    // Keeps the first four characters of the town's postcode and replaces the rest: "30-001" with
    // a draw of 57 becomes "30-057". Drawing from 10 upwards keeps the ending at two digits
    // without padding.
    address.postcode = std::string(town.postcode.substr(0, 4)) + std::to_string(postcodeEnd);
    address.town = std::string(town.name);
    address.province = std::string(town.province);
    return address;
}

struct Names {
    std::string shortName;
    std::string fullName;
    std::string firstName;
    std::string surname;
    std::string domainWord;  // the word of the name its e-mail domain is made of
};

std::string pickFirstName(Random& random, bool female) {
    return std::string(female ? random.pick(femaleFirstNames()) : random.pick(maleFirstNames()));
}

// Both sexes draw from one surname list; the feminine form is derived after the draw.
std::string pickSurname(Random& random, bool female) {
    const std::string_view surname = random.pick(surnames());
    return female ? femaleSurname(surname) : std::string(surname);
}

// Trade and owner are prepared for all four forms, though each form uses only some of them, so the
// number of draws here does not depend on the form.
Names makeNames(Random& random) {
    Names names;
    const bool female = random.chance(0.4);
    names.firstName = pickFirstName(random, female);
    names.surname = pickSurname(random, female);
    const std::string kind(random.pick(businessKinds()));
    const long long form = random.between(0, 3);
    const std::string trade(random.pick(tradeNames()));
    const std::string owner = names.firstName + " " + names.surname;
    // Has to agree with the switch below: forms 1 and 3 show the trade name, forms 0 and 2 the
    // surname.
    names.domainWord = form == 1 || form == 3 ? trade : names.surname;
    switch (form) {
        case 0:
            names.shortName = kind + " " + names.surname;
            names.fullName = kind + " " + owner;
            break;
        case 1:
            names.shortName = kind + " „" + trade + "”";
            names.fullName = kind + " „" + trade + "” " + owner;
            break;
        case 2:
            names.shortName = names.surname + " i Wspólnicy";
            names.fullName = names.surname + " i Wspólnicy Spółka Jawna";
            break;
        // Form 3. The company name shows no person here, but the surname is still used by add for
        // the WYROZNIK code.
        default:
            names.shortName = trade + " Sp. z o.o.";
            names.fullName = trade + " Spółka z ograniczoną odpowiedzialnością";
            break;
    }
    return names;
}

// The first letters of a text, whole UTF-8 characters (a byte cut could split a Polish letter).
std::string firstLetters(const std::string& text, int letters) {
    std::size_t end = 0;
    for (int taken = 0; end < text.size() && taken < letters; ++taken) {
        // Steps over one lead byte, then over its continuation bytes (top bits 10). For "Żak" and
        // two letters, end goes to 2 after the two-byte "Ż" and to 3 after "a", giving "Ża". A
        // text with fewer letters comes back whole.
        do {
            ++end;
        } while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80);
    }
    return text.substr(0, end);
}

// The range holds nine-digit numbers only, so no leading zeros have to be added.
std::string phone(Random& random) {
    return "+48 " + std::to_string(random.between(500000000, 899999999));
}

// Keeps one bulk insert per table and serves all companies. The column lists in the constructor
// and the row calls below are matched by position, so a column added, removed or moved in one must
// be changed in the other, in addRetail as well as in add.
class ContractorWriter {
  public:
    explicit ContractorWriter(Run& run)
        : run_(run),
          contractors_(run.db, "KONTRAHENT",
                       {"ID_KONTRAHENTA",
                        "ID_FIRMY",
                        "NAZWA",
                        "NAZWA_PELNA",
                        "NIP",
                        "REGON",
                        "SYM_KRAJU",
                        "KOD_POCZTOWY",
                        "MIEJSCOWOSC",
                        "ULICA_LOKAL",
                        "WOJEWODZTWO",
                        "ADRES_EMAIL",
                        "TELEFON",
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
                        "UWAGI",
                        "POLE1"}),
          addresses_(run.db, "ADRESY_KONTRAHENTA",
                     {"ID_ADRESU", "ID_KONTRAHENTA", "DATA", "NAZWA_PELNA", "NIP", "SYM_KRAJU",
                      "KOD_POCZTOWY", "MIEJSCOWOSC", "ULICA_LOKAL", "WOJEWODZTWO"}),
          contacts_(run.db, "KONTAKT",
                    {"ID_KONTAKTU", "ID_KONTRAHENTA", "IMIE", "NAZWISKO", "TYTUL", "STANOWISKO",
                     "E_MAIL", "TELEFON", "DOMYSLNY"}),
          accounts_(run.db, "RACHUNEK_KONTRAHENTA", columns::kContractorAccount) {}

    // Adds one contractor of the company; returns its id.
    long long add(const Company& company, bool customer, bool supplier, long long group,
                  long long classification) {
        Random& random = run_.random;
        // The id also serves as the account id, the contractor code and the tail of the bar code
        // and of WYROZNIK, which makes those values differ between contractors.
        const long long id = run_.newId();
        const Names names = makeNames(random);
        const Address address = makeAddress(random);
        const std::string nip = makeNip(random);
        const std::string regon = makeRegon(random);
        std::string domain = asciiLower(names.domainWord);
        // Dots inside the name would otherwise split the domain into extra labels.
        std::erase(domain, '.');
        // Spreads contractors with the same word over 97 domains: id 200 gives the suffix 6. Two
        // contractors can still share a domain.
        domain += std::to_string(id % 97) + ".pl";
        // Stays 0 when the contractor has no account, and is stored that way in ID_RACHUNKU.
        long long account = 0;
        if (random.chance(0.6)) {
            // Reuses the contractor's id, so no new id is taken. ID_RACHUNKU in both tables then
            // matches, which the search for a customer with an account joins on.
            account = id;
            const std::string number = makeAccountNumber(random, "12401037");
            const long long bank = random.between(1, 4);
            // The first two characters of the number go into a column of their own, after the rest
            // of it.
            accounts_.row(account, id, bank, number.substr(2), number.substr(0, 2), "PLN");
        }
        const bool blocked = random.chance(0.02);
        const bool transfer = random.chance(0.7);
        const std::string mail = random.chance(0.8) ? "biuro@" + domain : std::string();
        const std::string telephone = phone(random);
        const int vatPayer = random.chance(0.9) ? 1 : 0;
        // Counted in grosze: a draw of 7 is 700000 grosze, or 7000.00. Limits run from 0 to 50000
        // in steps of 1000.
        const double creditLimit = money(random.between(0, 50) * 100000);
        const double discount = random.chance(0.2) ? 5.0 : 0.0;
        const char* remarks = random.chance(0.1) ? "Klient płaci z opóźnieniem" : "";
        const std::string region =
            random.chance(0.5) ? "Region " + address.province : std::string();
        // Beware of the order: supplier precedes customer and classification precedes group, the
        // reverse of this method's parameters. These are integers, so a swap would compile
        // unnoticed.
        contractors_.row(
            id, company.id, names.shortName, names.fullName, nip, regon, "PL", address.postcode,
            address.town, address.street, address.province, mail, telephone, supplier ? 1 : 0,
            customer ? 1 : 0, vatPayer, 0, blocked ? 1 : 0, blocked ? 1 : 0, 0, 0, 0LL,
            classification, group, 0LL, 2LL, account, id, "590" + std::to_string(id),
            firstLetters(names.surname, 3) + std::to_string(id), transfer ? "przelew" : "gotówka",
            transfer ? 14 : 0, 30, creditLimit, discount, remarks, region);
        // The contractor row keeps the first address; the later one exists only in
        // ADRESY_KONTRAHENTA, with its date.
        if (random.chance(0.1)) {
            addLaterAddress(id, names.fullName, nip);
        }
        addContacts(id, domain);
        return id;
    }

    // Makes no random draws and takes a single id. The row has no group, classification or account
    // (all 0), and its town is the company's own city.
    long long addRetail(const Company& company) {
        const long long id = run_.newId();
        contractors_.row(id, company.id, "Klient detaliczny", "Klient detaliczny", "", "", "PL", "",
                         company.city, "", "", "", "", 0, 1, 0, 0, 0, 0, 0, 0, 0LL, 0LL, 0LL, 0LL,
                         0LL, 0LL, id, "", "DETAL", "gotówka", 0, 0, 0.0, 0.0, "", "");
        return id;
    }

  private:
    // Only the address changes; the full name and NIP are repeated from the contractor row.
    void addLaterAddress(long long contractor, const std::string& fullName,
                         const std::string& nip) {
        const Address moved = makeAddress(run_.random);
        const int day = run_.workingDay(dayNumber(2025, 6, 1), dayNumber(2026, 6, 30));
        addresses_.row(run_.newId(), contractor, day, fullName, nip, "PL", moved.postcode,
                       moved.town, moved.street, moved.province);
    }

    // Writes between zero and three persons, so a contractor may have none. Their e-mail addresses
    // share the contractor's domain.
    void addContacts(long long contractor, const std::string& domain) {
        Random& random = run_.random;
        const long long count = random.between(0, 3);
        for (long long i = 0; i < count; ++i) {
            const bool female = random.chance(0.5);
            const std::string first = pickFirstName(random, female);
            const std::string last = pickSurname(random, female);
            const bool hasMail = random.chance(0.85);
            const std::string_view position = random.pick(positions());
            const std::string telephone = phone(random);
            const std::string mail =
                hasMail ? asciiLower(first + " " + last) + "@" + domain : std::string();
            // The first person is the default one, so there is exactly one default whenever there
            // are contacts.
            contacts_.row(run_.newId(), contractor, first, last, female ? "Pani" : "Pan", position,
                          mail, telephone, i == 0 ? 1 : 0);
        }
    }

    // Held by reference, so the Run must outlive the writer.
    Run& run_;
    BulkInsert contractors_;
    BulkInsert addresses_;
    BulkInsert contacts_;
    BulkInsert accounts_;
};

}  // namespace

void generateContractors(Run& run) {
    BulkInsert groups(run.db, "GRUPA_KONTRAHENTA", columns::kContractorGroup);
    BulkInsert classes(run.db, "KLASYFIKACJA_KONTRAHENTA", columns::kContractorClassification);
    ContractorWriter writer(run);
    // Taken by non-const reference because the ids of the new contractors are stored on the
    // company.
    for (Company& company : run.companies) {
        // Started afresh for each company, so that contractors are linked only to groups and
        // classifications of their own company.
        std::vector<long long> groupIds;
        std::vector<long long> classIds;
        for (const char* name : {"Detal", "Hurt", "Sieci handlowe"}) {
            groupIds.push_back(run.newId());
            // The size is read after the push, so 2 means the second name, "Hurt", which alone
            // gets 3.0.
            groups.row(groupIds.back(), company.id, name, groupIds.size() == 2 ? 3.0 : 0.0);
        }
        for (const char* name : {"Stały klient", "Nowy klient", "Klient strategiczny"}) {
            classIds.push_back(run.newId());
            classes.row(classIds.back(), company.id, name);
        }
        // Kept apart from the customers list, so picks from that list do not return the retail
        // customer.
        company.retailCustomer = writer.addRetail(company);
        // With a scale of 2, company 1 gets 300 contractors and any other 60.
        const long long count = (company.id == 1 ? 150 : 30) * run.options.scale;
        for (long long i = 0; i < count; ++i) {
            const bool supplier = run.random.chance(0.12);
            // A contractor that is no supplier is always a customer, and the second draw is then
            // skipped. About 12% are suppliers and 3.6% (0.12 × 0.3) are both; none is neither.
            const bool customer = !supplier || run.random.chance(0.3);
            const long long group = run.random.pick(std::span<const long long>(groupIds));
            const long long kind = run.random.pick(std::span<const long long>(classIds));
            const long long id = writer.add(company, customer, supplier, group, kind);
            if (customer) {
                company.customers.push_back(id);
            }
            if (supplier) {
                company.suppliers.push_back(id);
            }
        }
        // Other generators index this list modulo its size, which needs at least one entry. A
        // count of zero leads here.
        if (company.customers.empty()) {
            company.customers.push_back(writer.add(company, true, false, groupIds[0], classIds[0]));
        }
        // Can happen by chance in a small company: with 30 contractors, 0.88 to the 30th power
        // leaves about 2% without a supplier. The one added is a supplier only, in the first group
        // and classification.
        if (company.suppliers.empty()) {
            company.suppliers.push_back(writer.add(company, false, true, groupIds[0], classIds[0]));
        }
    }
}

}  // namespace qv::db::demo
