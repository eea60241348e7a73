// The settlement condition S of the balances and the opening condition O derived from it.

#include <algorithm>
#include <cctype>
#include <vector>

#include "platform/runtime/values/picture.h"
#include "platform/vorrun/free_sql.h"
#include "platform/vorrun/text_functions.h"
#include "settlements/list_condition.h"
#include "settlements/saldo.h"
#include "settlements/settlement_report.h"

namespace qv::settlements {
namespace {

// Turns what the launching list hands over into SQL text. balanceCondition builds S, the condition
// for the settlements of the period; openingCondition copies S into O with its date ranges moved
// before the period, and brings the captions that go with them; balanceSql joins both in one
// statement, O for the opening balance and S for the turnover. The helpers search a lower-case
// copy and cut the original text. That works because lower changes single bytes and keeps the
// length, so a position found in the copy holds in the original.
std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// A text that ends before the prefix does compares as different, because the cut piece is shorter.
// The position must not lie beyond the end of the text, or substr throws.
bool startsWithNoCase(std::string_view text, std::size_t at, std::string_view prefix) {
    return lower(std::string(text.substr(at, prefix.size()))) == lower(std::string(prefix));
}

std::string catalogueCondition(const BalanceLaunch& l, bool fullRange) {
    std::string s = "A.ID_FIRMY=" + std::to_string(l.firma) + " AND A.typ_platnika= 'k'";
    // With the full range no date condition is written at all, so openingCondition finds no range
    // here and falls back to its captions without days.
    if (!fullRange) {
        // An open end (0) means every day after the start.
        const std::int32_t end = l.dataDo == 0 ? 99999 : l.dataDo;
        s += " AND A.DATA_WYSTAWIENIA between " + std::to_string(l.dataOd) + " AND " +
             std::to_string(end);
    }
    return s;
}

// The first condition on another column than the company, the payer, the payer kind "k" or
// the issue date; npos when there is none.
std::size_t otherColumn(const std::string& s) {
    // The comparison ignores case but not blanks, so the payer kind passes only when written
    // without a blank around the equals sign. "A.ID_PLATNIKA=5 and A.id_magazynu=3" stops at the
    // second column.
    static const char* kPassed[] = {"A.ID_FIRMY", "A.ID_PLATNIKA", "A.TYP_PLATNIKA='K'",
                                    "A.DATA_WYSTAWIENIA"};
    const std::string low = lower(s);
    std::size_t at = low.find("a.");
    while (at != std::string::npos) {
        bool passed = false;
        for (const char* prefix : kPassed) {
            passed = passed || startsWithNoCase(s, at, prefix);
        }
        if (!passed) {
            return at;
        }
        at = low.find("a.", at + 1);
    }
    return std::string::npos;
}

// A day read where a range's number starts: its leading digits.
std::int64_t dayAt(const std::string& s, std::size_t from, std::size_t to) {
    // Text without a leading digit gives day 0; reading stops at the first character that is not a
    // digit.
    std::int64_t day = 0;
    std::size_t i = from;
    while (i < to && s[i] == ' ') {
        ++i;
    }
    while (i < to && std::isdigit(static_cast<unsigned char>(s[i]))) {
        day = day * 10 + (s[i] - '0');
        ++i;
    }
    return day;
}

struct Range {
    std::size_t numbers = 0;  // where the start day begins (after "between ")
    std::size_t end = 0;      // just after the end day
    std::int64_t start = 0;
    std::int64_t stop = 0;
};

std::optional<Range> rangeAt(const std::string& s, std::size_t from) {
    static const std::string kBetween = "a.data_wystawienia between";
    const std::string low = lower(s);
    const std::size_t at = low.find(kBetween, from);
    if (at == std::string::npos) {
        return std::nullopt;
    }
    Range r;
    r.numbers = at + kBetween.size();
    while (r.numbers < s.size() && s[r.numbers] == ' ') {
        ++r.numbers;
    }
    // A range needs both numbers: without " and " after the start day it counts as no range, and
    // the caller leaves the condition's dates alone.
    const std::size_t and_ = low.find(" and ", r.numbers);
    if (and_ == std::string::npos) {
        return std::nullopt;
    }
    r.start = dayAt(s, r.numbers, and_);
    const std::size_t endStart = and_ + 5;
    const std::size_t blank = s.find(' ', endStart);
    r.end = blank == std::string::npos ? s.size() : blank;
    r.stop = dayAt(s, endStart, r.end);
    return r;
}

std::string dateText(std::int64_t day) {
    return formatPicture(day, "@d17");
}

}  // namespace

std::string zakresOpisu(const std::string& zakresOpis) {
    std::string text = trimmed(zakresOpis);
    const std::size_t at = lower(text).find("dowolny zakres");
    if (at == std::string::npos) {
        return text;
    }
    // The searched words have 14 characters; two more are skipped and the last character of the
    // text is dropped. From "dowolny zakres (01-31)" this leaves "01-31".
    const std::size_t from = at + 16;
    // Text that ends with the words or just after them has no range to show; the return also keeps
    // the length below from going under zero.
    if (from >= text.size()) {
        return {};
    }
    return text.substr(from, text.size() - from - 1);
}

BalanceCondition balanceCondition(const BalanceLaunch& l) {
    BalanceCondition out;
    const bool fullRange = trimmed(l.zakresOpis) == "pełny zakres";
    if (l.kontekst == "ZEST_FIN") {
        out.catalogue = true;
        out.s = catalogueCondition(l, fullRange);
    } else {
        out.s = vorrun::PRZYGOTUJFILTR(l.filtr, "ROZ:", "", "A.", "");
        // The first character of filtrSql is not part of the condition and is cut off, so a text
        // of one character counts as empty.
        if (l.filtrSql.size() > 1 && !trimmed(l.filtrSql.substr(1)).empty()) {
            // A list that brings only its ready condition starts with it.
            out.s = trimmed(out.s).empty() ? l.filtrSql.substr(1)
                                           : out.s + " and " + l.filtrSql.substr(1);
        }
        if (l.marks) {
            out.s +=
                " and A.id_rozrachunku in(select id from zaznaczone where uzycie=5 and id_sesji=" +
                std::to_string(l.user) + ")";
        }
        // With no filter before it, the marks condition starts with " and "; these five characters
        // must go before S is put after a "where".
        if (out.s.rfind(" and ", 0) == 0) {
            out.s = out.s.substr(5);
        }
        // A condition on another column would select single settlements of a payer. S is therefore
        // rebuilt from the company and the launch dates, and the original condition moves into a
        // subselect that only picks the payers. Marked settlements lead here too, because
        // id_rozrachunku is not among the passed columns.
        if (otherColumn(out.s) != std::string::npos) {
            out.restricted = true;
            out.inner = out.s;
            out.s = catalogueCondition(l, fullRange) +
                    " AND A.ID_PLATNIKA IN (select distinct id_platnika from rozrachunek_v A "
                    "where " +
                    out.inner + ")";
        }
    }
    // Added after the column test, so the access filter does not cause the widening itself. It
    // limits the settlements of S directly and is not part of `inner`.
    if (!trimmed(l.accessFilter).empty()) {
        out.s += " and " + trimmed(l.accessFilter);
        out.uwagi = kAccessNote;
    }
    return out;
}

Opening openingCondition(const std::string& s, bool fullRange, std::int64_t today) {
    Opening out;
    const std::optional<Range> first = rangeAt(s, 0);
    if (!first) {
        // Without a range there is no day before the period, so O admits only settlements dated 0.
        // The two optional days stay empty, and the printout uses its own wording for them.
        out.o = s + " AND A.DATA_WYSTAWIENIA between 0 AND 0";
        out.openingCaption = "Saldo poczatkowe";
        out.closingCaption = "Saldo na " + dateText(today);
        return out;
    }
    std::vector<Range> ranges = {*first};
    if (fullRange) {
        out.czakresopis = dateText(first->start) + " - " + dateText(first->stop);
    } else if (const std::optional<Range> second = rangeAt(s, first->end)) {
        ranges.push_back(*second);
        out.zakresDat = dateText(second->start) + " - " + dateText(second->stop);
    }
    std::int64_t opening = 0;
    std::int64_t closing = 0;
    out.o = s;
    // The later range first, so that the place of the other one holds.
    for (auto it = ranges.rbegin(); it != ranges.rend(); ++it) {
        // The opening ends the day before the range starts, and a start of 0 stays 0. With today
        // at 80010, "between 80000 AND 80030" becomes "between 0 AND 79999" in O; the closing day
        // is 80010, not 80030.
        const std::int64_t start = it->start > 0 ? it->start - 1 : it->start;
        const std::int64_t stop = std::min(it->stop, today);
        out.o = out.o.substr(0, it->numbers) + "0 AND " + std::to_string(start) + " " +
                out.o.substr(it->end);
        // With two ranges the captions follow their common part. Ranges 80000-80030 and
        // 80010-80020, both past, give opening day 80009 and closing day 80020.
        opening = it == ranges.rbegin() ? start : std::max(opening, start);
        closing = it == ranges.rbegin() ? stop : std::min(closing, stop);
    }
    out.openingDay = opening;
    out.closingDay = closing;
    out.openingCaption = "Saldo na " + dateText(opening);
    out.closingCaption = "Saldo na " + dateText(closing);
    return out;
}

Saldo saldoFor(double odbiorcaDostawca, double saldoWalutowe) {
    const bool side = odbiorcaDostawca != 0;
    // Any value other than 0 chooses a one-sided printout; which side it shows is decided later,
    // in readVariantParameters.
    if (saldoWalutowe == 0) {
        return side ? Saldo::OdbiorcaDostawca : Saldo::Kontrahent;
    }
    return side ? Saldo::WalOdbiorcaDostawca : Saldo::WalKontrahent;
}

std::string balanceSql(char kind, int side, const std::string& s, const std::string& o,
                       const std::optional<std::string>& base) {
    std::string from;
    std::string name;
    std::string second;
    std::string id;
    std::string groupBy;
    // Each branch's `from` already opens the where clause, so later conditions are added with
    // "and". Its groupBy has to name all the plain columns used in name, second and id, or the
    // server refuses the grouped select. A kind other than 'k' and 'p' is read as 'u'.
    if (kind == 'k') {
        from =
            "rozrachunek_rap_v A, kontrahent k where A.typ_platnika= 'k' and "
            "A.id_platnika=k.id_kontrahenta";
        name = "case when isnull(k.nazwa_pelna,'')<>'' then k.nazwa_pelna else k.nazwa end";
        second = "k.KOD_POCZTOWY+' '+k.MIEJSCOWOSC+' '+k.ULICA_LOKAL";
        id = "k.id_kontrahenta";
        groupBy =
            "A.id_platnika,k.nazwa_pelna,k.nazwa,k.kod_pocztowy,k.miejscowosc,"
            "k.ulica_lokal,k.id_kontrahenta";
    } else if (kind == 'p') {
        from =
            "rozrachunek_rap_v A, pracownik p where A.typ_platnika= 'p' and "
            "A.id_platnika=p.id_pracownika";
        name = "p.nazwisko+' '+p.imie_1";
        second = "p.pesel";
        id = "p.id_pracownika";
        groupBy = "A.id_platnika,p.nazwisko,p.imie_1,p.pesel,p.id_pracownika";
    } else {
        from =
            "rozrachunek_rap_v A, urzedy u where A.typ_platnika= 'u' and "
            "A.id_platnika=u.id_urzedu";
        name = "u.nazwa";
        second = "u.KOD_POCZTOWY+' '+u.MIEJSCOWOSC+' '+u.ULICA_LOKAL";
        id = "u.id_urzedu";
        groupBy = "A.id_platnika,u.nazwa,u.kod_pocztowy,u.miejscowosc,u.ulica_lokal,u.id_urzedu";
    }
    if (side == 2) {
        from += " and A.TYP_DOKUM_HANDL = 'zakup'";
    } else if (side == 1) {
        from += " and A.TYP_DOKUM_HANDL = 'sprzedaz'";
    }
    // The four sums of the vocabulary, over a value column.
    const auto sums = [](const std::string& column) {
        // Purchase amounts are taken with the opposite sign: a purchase document stored as -100
        // counts as 100. Payments are multiplied by ZNAK_SUM as well.
        return std::vector<std::string>{
            "sum(case when A.typ_dok='h' and A.TYP_DOKUM_HANDL='zakup' then -" + column +
                " else 0 end)",
            "sum(case when A.typ_dok='h' and A.TYP_DOKUM_HANDL='sprzedaz' then " + column +
                " else 0 end)",
            "sum(case when A.typ_dok='f' and A.TYP_DOKUM_HANDL='zakup' then A.ZNAK_SUM*-" + column +
                " else 0 end)",
            "sum(case when A.typ_dok='f' and A.TYP_DOKUM_HANDL='sprzedaz' then A.ZNAK_SUM*" +
                column + " else 0 end)"};
    };
    const char* names[] = {"DOKUM_ZAKUP", "DOKUM_SPRZE", "ZAPLACONO_ZAKUP", "ZAPLACONO_SPRZE"};
    const std::vector<std::string> base4 = sums("A.wartosc_brutto");
    const std::vector<std::string> wal4 = sums("A.wartosc_brutto_wal");
    std::string columns;
    for (std::size_t i = 0; i < 4; ++i) {
        if (base) {
            // The case stands outside the sums, which is why sym_wal must be among the grouping
            // columns of the inner select. A row without a symbol counts as base currency and uses
            // the base amount.
            columns += ",case when A.sym_wal is null OR A.sym_wal = '' OR A.sym_wal = " +
                       vorrun::sqlText(*base) + " then " + base4[i] + " else " + wal4[i] + " end " +
                       names[i];
        } else {
            columns += "," + base4[i] + " " + names[i];
        }
    }
    // Captures by reference, so columns and `from` must be complete before the first call.
    const auto inner = [&](const std::string& condition) {
        return "select " + name + " nazwa_k," + second + " adres_k," + id + " id_k" + columns +
               (base ? ",A.sym_wal" : "") + " from " + from + " AND " + condition + " group by " +
               (base ? "A.sym_wal, " : "") + groupBy;
    };
    const std::string wal = base ? ",x.sym_wal" : "";
    // The inner select keeps null, empty and base symbols as separate groups; this expression
    // folds them into one currency in the outer grouping.
    const std::string symbol = base ? "case when y.sym_wal is null OR y.sym_wal = '' then " +
                                          vorrun::sqlText(*base) + " else y.sym_wal end"
                                    : "";
    // The first half fills the two opening balances (documents less payments) and puts zeros in
    // the turnover, the second half the reverse; the outer sum joins them into one row per payer.
    // It must be "union all", since a plain union would drop equal rows. Callers read by position:
    // 0 to 2 name, address and id, 3 to 8 the amounts, 9 the currency.
    return "select y.nazwa_k,y.adres_k,y.id_k,sum(y.saldo_zakup_dn_suma),"
           "sum(y.saldo_sprze_dn_suma),sum(y.d_zakup),sum(y.d_sprzedaz),sum(y.r_zakup),"
           "sum(y.r_sprzedaz)" +
           (base ? "," + symbol + " SYMBOL_WAL" : std::string()) +
           " from (select x.nazwa_k,x.adres_k,x.id_k,x.DOKUM_ZAKUP-x.ZAPLACONO_ZAKUP "
           "saldo_zakup_dn_suma,x.DOKUM_SPRZE-x.ZAPLACONO_SPRZE saldo_sprze_dn_suma,0 d_zakup,0 "
           "d_sprzedaz,0 r_zakup,0 r_sprzedaz" +
           wal + " from (" + inner(o) +
           ") x union all select x.nazwa_k,x.adres_k,x.id_k,0,0,x.DOKUM_ZAKUP,x.DOKUM_SPRZE,"
           "x.ZAPLACONO_ZAKUP,x.ZAPLACONO_SPRZE" +
           wal + " from (" + inner(s) + ") x ) y group by " +
           (base ? symbol + ", " : std::string()) + "y.id_k, y.nazwa_k, y.adres_k order by " +
           (base ? "SYMBOL_WAL, " : std::string()) + "y.nazwa_k";
}

}  // namespace qv::settlements
