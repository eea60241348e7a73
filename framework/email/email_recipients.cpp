// The recipients of the mail window and the texts it sends: the statement of each recipient
// mode and its row rules, the placeholders and the attachment lines.

#include <set>

#include "framework/email/email.h"
#include "platform/db/result_channel.h"
#include "platform/runtime/values/text.h"
#include "platform/temba/fixed_text.h"
#include "platform/vorrun/free_sql.h"
#include "platform/vorrun/text_functions.h"

namespace qv::framework {
namespace {

// Result columns of the recipient statements, by position.
enum Column : std::size_t {
    Email = 0,
    Imie = 1,
    Nazwisko = 2,
    Tytul = 3,
    Stanowisko = 4,
    Nazwa = 5,
    NazwaPelna = 6,
    IdKontrahenta = 7,
    AdresKontrahenta = 8,
    Domyslny = 9,
};

bool isBlank(std::string_view text) {
    return text.find_first_not_of(' ') == std::string_view::npos;
}

// The queue's fields are of fixed sizes.
std::string field(const db::ResultChannel& row, std::size_t column, std::size_t size) {
    return temba::cutCString(clipped(row.value(column)), size);
}

Odbiorca kontakt(const db::ResultChannel& row) {
    Odbiorca entry;
    entry.EMAIL = field(row, Email, 101);
    entry.IMIE = field(row, Imie, 100);
    entry.NAZWISKO = field(row, Nazwisko, 100);
    entry.TYTUL = field(row, Tytul, 100);
    entry.STANOWISKO = field(row, Stanowisko, 100);
    entry.NAZWAFIRMY = field(row, Nazwa, 100);
    entry.NAZWAFIRMYFULL = field(row, NazwaPelna, 200);
    entry.LINIA = temba::cutCString(entry.NAZWISKO + " " + entry.IMIE, 200);
    return entry;
}

// The contractor itself at the address in the given column.
Odbiorca adresKontrahenta(const db::ResultChannel& row, std::size_t address) {
    Odbiorca entry;
    entry.EMAIL = field(row, address, 101);
    entry.NAZWAFIRMY = field(row, Nazwa, 100);
    entry.NAZWAFIRMYFULL = field(row, NazwaPelna, 200);
    entry.LINIA.assign(1, ' ');
    return entry;
}

bool isDefault(const db::ResultChannel& row) {
    return clipped(row.value(Domyslny)) == "1";
}

// The row rules of a mode; the row is read when the rules take it.
class Rules {
  public:
    Rules(std::string_view mode, std::uint8_t gdyBrakKontaktu)
        : mode_(mode), gdyBrakKontaktu_(gdyBrakKontaktu == 1) {}

    void take(const db::ResultChannel& row, std::vector<Odbiorca>& out) {
        if (mode_ == kKontrahenci) {
            out.push_back(adresKontrahenta(row, Email));
            return;
        }
        if (mode_ == kWszystkieKontakty) {
            if (!isBlank(row.value(Email)) && isDefault(row)) {
                out.push_back(kontakt(row));
            }
            return;
        }
        if (mode_ == kPierwszyZListy && !firstOfContractor(row)) {
            return;
        }
        if (!isBlank(row.value(Email))) {
            if (mode_ != kKontaktyDomyslne || isDefault(row)) {
                out.push_back(kontakt(row));
            }
        } else if (gdyBrakKontaktu_ && !isBlank(row.value(AdresKontrahenta))) {
            out.push_back(adresKontrahenta(row, AdresKontrahenta));
        }
    }

  private:
    bool firstOfContractor(const db::ResultChannel& row) {
        return seen_.insert(clipped(row.value(IdKontrahenta))).second;
    }

    std::string mode_;
    bool gdyBrakKontaktu_;
    std::set<std::string> seen_;
};

}  // namespace

std::string odbiorcySql(std::string_view mode, std::int32_t usage, std::int32_t user) {
    const std::string marks =
        "z.uzycie=" + std::to_string(usage) + " and z.id_sesji=" + std::to_string(user) + ")";
    if (mode == kKontrahenci) {
        return "select k.adres_email,'','','','', k.nazwa, k.nazwa_pelna from kontrahent k inner "
               "join zaznaczone z on (k.id_kontrahenta=z.id and " +
               marks + " where k.adres_email<>'' order by k.nazwa";
    }
    const std::string columns =
        "select k.e_mail, k.imie, k.nazwisko, k.tytul, k.stanowisko, kon.nazwa, kon.nazwa_pelna, "
        "kon.id_kontrahenta, kon.adres_email";
    if (mode == kWszystkieKontakty) {
        return columns +
               ", k.domyslny  from kontakt k  left outer join kontrahent kon on "
               "(k.id_kontrahenta=kon.id_kontrahenta)  inner join  zaznaczone z on "
               "(k.id_kontaktu=z.id and " +
               marks + " order by k.nazwisko, k.imie";
    }
    const std::string tenth = mode == kKontaktyDomyslne ? ", k.domyslny" : "";
    return columns + tenth +
           "  from kontrahent kon inner join  zaznaczone z on (kon.id_kontrahenta=z.id and " +
           marks + " " +
           " left outer join kontakt k on (kon.id_kontrahenta=k.id_kontrahenta) order by "
           "k.nazwisko, k.imie";
}

std::vector<Odbiorca> readRecipients(std::string_view mode, std::int32_t usage, std::int32_t user,
                                     std::uint8_t gdyBrakKontaktu) {
    std::vector<Odbiorca> out;
    if (!vorrun::EXECSQL(odbiorcySql(mode, usage, user))) {
        return out;
    }
    Rules rules(mode, gdyBrakKontaktu);
    db::ResultChannel& row = db::VAX();
    while (vorrun::nextRow(row)) {
        rules.take(row, out);
    }
    vorrun::CLOSESQL();
    return out;
}

std::string wypelnijTekst(std::string_view text, const Odbiorca& recipient) {
    std::string out(text);
    out = vorrun::REPLACEPROC2(out, "<Kontakt.Imię>", recipient.IMIE);
    out = vorrun::REPLACEPROC2(out, "<Kontakt.Nazwisko>", recipient.NAZWISKO);
    out = vorrun::REPLACEPROC2(out, "<Kontakt.Tytuł>", recipient.TYTUL);
    out = vorrun::REPLACEPROC2(out, "<Kontakt.Stanowisko>", recipient.STANOWISKO);
    out = vorrun::REPLACEPROC2(out, "<Kontakt.e-mail>", recipient.EMAIL);
    out = vorrun::REPLACEPROC2(out, "<Kontrahent.Nazwa>", recipient.NAZWAFIRMY);
    return vorrun::REPLACEPROC2(out, "<Kontrahent.Nazwa pełna>", recipient.NAZWAFIRMYFULL);
}

std::vector<std::string> zalacznikiZTekstu(std::string_view text) {
    std::vector<std::string> out;
    while (!text.empty()) {
        const std::size_t end = text.find_first_of("\r\n");
        const std::string_view line = text.substr(0, end);
        if (!isBlank(line)) {
            out.push_back(temba::cutCString(line, 1000));
        }
        if (end == std::string_view::npos) {
            break;
        }
        const bool crlf = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
        text.remove_prefix(end + (crlf ? 2 : 1));
    }
    return out;
}

std::string tekstZalacznikow(std::string_view chosen) {
    const std::size_t bar = chosen.find('|');
    if (bar == std::string_view::npos) {
        return std::string(chosen);
    }
    std::string folder(chosen.substr(0, bar));
    if (!folder.empty() && folder.back() == '/') {
        folder.pop_back();
    }
    std::string out;
    std::string_view names = chosen.substr(bar + 1);
    while (true) {
        const std::size_t next = names.find('|');
        const std::string_view name = names.substr(0, next);
        if (!name.empty()) {
            out += folder + "/" + std::string(name) + "\r\n";
        }
        if (next == std::string_view::npos) {
            break;
        }
        names.remove_prefix(next + 1);
    }
    return out;
}

}  // namespace qv::framework
