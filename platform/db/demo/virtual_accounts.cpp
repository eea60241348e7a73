// Virtual accounts: the first three customers of each company pay into accounts of their own
// at the company's bank account (RACHUNEK_WIRTUALNY_KONTRAHENTA), so that invoice printouts
// show a virtual account. Made from the ids alone, without random draws, so nothing else of
// the seed's content moves.

#include <string>
#include <vector>

#include "platform/db/demo/bulk_insert.h"
#include "platform/db/demo/generator_parts.h"

namespace qv::db::demo {
namespace {

// A 26-digit Polish account in its printed form ("PP BBBB BBBB ...") for a 24-digit number,
// the check digits computed as IBAN does (ISO 7064 mod 97-10 with "PL00").
std::string printedAccount(const std::string& digits) {
    int remainder = 0;
    for (char c : digits + "252100") {
        remainder = (remainder * 10 + (c - '0')) % 97;
    }
    const int check = 98 - remainder;
    std::string out{static_cast<char>('0' + check / 10), static_cast<char>('0' + check % 10)};
    for (std::size_t from = 0; from < digits.size(); from += 4) {
        out += ' ' + digits.substr(from, 4);
    }
    return out;
}

// The last `width` digits of a whole number, zeros in front.
std::string padded(long long value, std::size_t width) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    if (digits.size() > width) {
        digits.erase(0, digits.size() - width);
    }
    return std::string(width - digits.size(), '0') + digits;
}

std::vector<long long> firstCustomers(Run& run, long long company) {
    std::vector<long long> ids;
    auto cursor = run.db.run("select top 3 ID_KONTRAHENTA from KONTRAHENT where ID_FIRMY=" +
                             std::to_string(company) + " and ODBIORCA=1 order by ID_KONTRAHENTA");
    while (cursor->next()) {
        ids.push_back(std::stoll(cursor->text(0)));
    }
    return ids;
}

}  // namespace

void generateVirtualAccounts(Run& run) {
    BulkInsert accounts(run.db, "RACHUNEK_WIRTUALNY_KONTRAHENTA",
                        {"ID_KONTRAHENTA", "ID_RACHUNKU", "NUMER_RACHUNKU"});
    for (const Company& company : run.companies) {
        for (long long contractor : firstCustomers(run, company.id)) {
            accounts.row(
                contractor, company.bankAccount,
                printedAccount("10201026" + padded(company.id, 4) + padded(contractor, 12)));
        }
    }
}

}  // namespace qv::db::demo
