// The quantity-value statement on the report-procedure shape: the view yields the current
// warehouse's row, whose body sends the one statement, prints part A while it keeps every row,
// part B from the kept rows after a page break, and the turnover summary.

#include <cstdint>
#include <string>
#include <vector>

#include "analyses/zestawienie_ilosc_wartosc.h"
#include "framework/printout/layout_kit.h"
#include "framework/report/report_procedure.h"
#include "platform/db/result_channel.h"
#include "platform/runtime/values/dates.h"
#include "platform/runtime/values/decimal.h"
#include "platform/runtime/values/picture.h"
#include "platform/runtime/values/text.h"
#include "platform/temba/fixed_text.h"
#include "platform/temba/globals.h"
#include "platform/vorrun/free_sql.h"
#include "platform/vorrun/rights.h"
#include "platform/vorrun/text_functions.h"

namespace qv::analyses {
namespace {

using temba::glo;

constexpr const char* kTitle = "Zestawienie ilościowo-wartościowe";
constexpr const char* kAccessNote =
    "UWAGA: Raport bazuje jedynie na dokumentach, dostępnych dla obecnie zalogowanego "
    "użytkownika.";
constexpr std::int32_t kOpenEnd = 99999;

// The levels of detail.
constexpr std::uint8_t kDocuments = 0;
// Detail falls as the number rises, and the code relies on that order: "level() <= kArticles"
// covers documents and articles, "level() > kArticles" covers categories and the bare summary.
constexpr std::uint8_t kArticles = 1;
constexpr std::uint8_t kCategories = 2;
constexpr std::uint8_t kSummaryOnly = 3;

constexpr int kQuantityPlaces = 4;
constexpr int kMoneyPlaces = 2;

// The columns of the statement.
enum Column : std::size_t {
    // The order must follow the select list of zestawienieIloscWartoscSql, since values are
    // fetched by position. The statement's last column, a.rodzaj, comes after Kategoria and has no
    // name here.
    Rodzaj,
    Korekta,
    Nazwa,
    Indeks,
    Skrot,
    SpIlosc,
    SpWartosc,
    Data,
    Numer,
    Ilosc,
    Ilosc2,
    Cena,
    Wartosc,
    WartoscZakupu,
    Zysk,
    IdArtykulu,
    Kategoria,
};

// Text made of spaces alone comes back empty, because find_first_not_of then finds nothing.
std::string leftJustified(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first);
}

// A quantity and an amount as the row texts show them: in their pictures, left-aligned.
std::string quantityText(const Decimal& value) {
    return leftJustified(formatPicture(value, "@n-14_`4"));
}
std::string moneyText(const Decimal& value) {
    return leftJustified(formatPicture(value, "@n-14_`2"));
}

// The text with "+" before it when it marks a correction.
std::string marked(bool mark, std::string text) {
    if (mark) {
        text.insert(text.begin(), '+');
    }
    return text;
}

// a / b × 100 to two places; 0 when b is 0.
Decimal percent(const Decimal& a, const Decimal& b) {
    return b.isZero() ? Decimal() : Decimal::divide(a * Decimal(100), b, kMoneyPlaces);
}
// a / b to two places; 0 when b is 0.
Decimal average(const Decimal& a, const Decimal& b) {
    return b.isZero() ? Decimal() : Decimal::divide(a, b, kMoneyPlaces);
}

// A statement row kept for part B: the amounts as whole numbers of their last place
// (quantities 0.0001, money 0.01), the category as its place in the run's list of names.
struct KeptRow {
    std::string numer;
    std::int64_t ilosc = 0;
    std::int64_t ilosc2 = 0;
    std::int64_t cena = 0;
    std::int64_t wartosc = 0;
    std::int64_t wartoscZakupu = 0;
    std::int64_t zysk = 0;
    // The opening stock belongs to the article, but the join repeats it on all the article's rows,
    // so only the first row of an article may be added to totals.
    std::int64_t spIlosc = 0;
    std::int64_t spWartosc = 0;
    std::int32_t idArtykulu = 0;
    std::uint32_t kategoria = 0;
    // 'P' is a receipt, 'R' an issue, and a space stands for an article that came without a
    // movement.
    char rodzaj = ' ';
    // Code 1 puts the "+" on a positive quantity and code 2 on a positive price. On a receipt,
    // code 2 also changes purchase value and margin in receiptB.
    std::uint8_t korekta = 0;
};

// Rounds first, then keeps the digits as a whole number: 12.5 at four places becomes 125000, and
// quantity(125000) reads it back as 12.5000. The places given here must match those of the reading
// function, or the amount shifts by powers of ten.
std::int64_t stored(const Decimal& value, int places) {
    return static_cast<std::int64_t>(value.rounded(places).mantissa());
}
Decimal quantity(std::int64_t value) {
    return Decimal::fromParts(value, kQuantityPlaces);
}
Decimal money(std::int64_t value) {
    return Decimal::fromParts(value, kMoneyPlaces);
}

// The running totals of one article (AS_), one category (KS_) and the statement (S_).
struct Totals {
    // The opening stock of the article, the category or the whole statement; skIlosc and skWartosc
    // below are the closing stock derived from it.
    Decimal spIlosc, spWartosc;
    Decimal iloscP, wartoscP;
    Decimal iloscR, wartoscR, wartoscZakupu, zysk, zyskPr;
    Decimal skIlosc, skWartosc;
};

class ZestawienieIloscWartoscRap final : public framework::ReportProcedure {
  public:
    using ReportProcedure::ReportProcedure;

  protected:
    std::string procedureName() const override { return "ZestawienieIloscWartosc_Rap"; }
    const report::Layout& layout() const override { return zestawienieIloscWartoscLayout(); }
    framework::ViewSpec viewSpec() const override {
        return {"MAGAZYN", "ID_MAGAZYNU", "ID_MAGAZYNU = " + std::to_string(glo().ID_MAGAZYNU)};
    }
    bool hasOutlookRoute() const override { return true; }
    // The e-mail goes to the address the globals hold, under the statement's title.
    std::string outlookRecipient() override { return glo().EMAILADRESS; }
    std::string outlookSubject() override { return kTitle; }

    // Must run before prepare(), which asks grouping() when it builds the statement. Detail by
    // category needs grouping, because the category lines are printed only when grouping() holds.
    void readVariantParameters() override {
        readVariant(ZestawienieFields, v_);
        if (v_.Szczegoly == kCategories) {
            v_.GrupujWKategorie = 1;
        }
    }

    void prepare() override {
        const auto& params = temba::parametryRaportu();
        ZestawienieQuery query;
        query.grupuj = grouping();
        query.dataOd = glo().DATA_OD_LOC;
        query.dataDo = glo().DATA_DO_LOC;
        query.articles =
            zestawienieArticles(params.KONTEKST.str(), params.FILTR.str(), params.FILTRSQL.str(),
                                params.ORDER.str(), glo().ID_MAGAZYNU, v_.CzyUsluga == 1);
        query.accessFilter = clipped(temba::filtryDostepu().MAGAZYNOWE);
        // A filter that is not empty limits the movements read, so the printout carries the note
        // that it rests only on documents open to the user.
        if (!query.accessFilter.empty()) {
            uwagi_ = kAccessNote;
        }
        sql_ = zestawienieIloscWartoscSql(query);
        // Has to be known before the first row is read: keep() zeroes the opening value by it, and
        // partB() the other amounts.
        cenyZakupu_ = vorrun::POBIERZUPRAWNIENIE("ArtykCenOZ", glo().ID_MAGAZYNU) == 1;
        nfirmy_ = temba::cutString(
            vorrun::FUNCSQL("select nazwa from firma with (nolock) where id_firmy=" +
                            std::to_string(glo().ID_FIRMY)),
            50);
        stopka_ = temba::cutString(framework::printout::programFooterTextDated(), 100);
    }

    void customizeReport(report::Report& r) override {
        shadeBoxes(r, {"BOX1", "BOX1:2", "BOX1:3", "BOX1:4", "BOX1:5", "BOX1:6"});
        // With detail by article, no article header is printed, so the article's summary line
        // carries its index, unit and opening stock. At the other levels those boxes and their
        // lines are hidden.
        if (v_.Szczegoly == kArticles) {
            r.control("STRING_SUMA").hide();
            r.control("BOX1:3").hide();
            r.control("BOX1:4").hide();
        } else {
            for (const char* use : {"R_INDEKS", "R_JEDNOSTKA", "R_SP_ILOSC", "R_SP_WARTOSC",
                                    "LINE_R1", "LINE_R2", "LINE_R3", "LINE_R4"}) {
                r.control(use).hide();
            }
        }
        if (!cenyZakupu_) {
            r.control("RAP:CENAZAKUPU").hide();
        }
        r.set("NFIRMY", nfirmy_);
        r.set("UWAGI", uwagi_);
        r.set("DATAWYDRUKU", static_cast<std::int64_t>(today()));
        r.set("STOPKA", stopka_);
        r.set("GLO:ZAKRESOPIS", glo().ZAKRESOPIS_LOC);
    }

    // The order is fixed: partA() fills the kept rows and the opening and receipt totals, partB()
    // adds issues, values and closing stock and then empties the rows, and summary() needs the
    // results of both.
    void processRecord() override {
        report().set("MAG:NAZWA", temba::cutString(field("NAZWA"), 50));
        partA();
        partB();
        summary();
    }

    void afterLastRecord() override { glo().SUBJECT = kTitle; }

  private:
    bool grouping() const { return v_.GrupujWKategorie == 1; }
    std::uint8_t level() const { return v_.Szczegoly; }

    // Part A over the statement's rows, each kept for part B.
    void partA() {
        if (level() != kSummaryOnly) {
            printBand("NAGLOWEKRAPORTUA");
            printBand("INFORMACJANAGLOWKOWAA");
            printBand("NAGLOWEKA");
        }
        vorrun::CloseSqlAtEnd closeSql;
        const bool open = vorrun::EXECSQL(sql_);
        if (!open) {
            stopOnFailure(vorrun::FILEERRORMSG());
        }
        // Tells whether an article is open. The id alone could not, since the starting 0 of
        // previous might equal a real id.
        bool article = false;
        std::int32_t previous = 0;
        std::string previousName;
        std::string category;
        Totals as;
        // The loop tests open again, so a statement that failed gives no rows even if
        // stopOnFailure returns.
        while (open && vorrun::nextRow(db::VAX())) {
            const db::ResultChannel& vax = db::VAX();
            // The reference points into rows_ and holds only until the next keep(), whose
            // push_back may move the vector. Nothing may carry it over to the next pass.
            const KeptRow& row = keep(vax);
            report::Report& r = report();
            // The row texts print at the full detail only.
            if (level() == kDocuments) {
                r.set("RAP:NAZWAAR", temba::cutString(vax.value(Nazwa), 40));
                r.set("RAP:INDEKS", temba::cutString(vax.value(Indeks), 20));
                r.set("RAP:JED", temba::cutString(vax.value(Skrot), 10));
                r.set("RAP:DATA", formatPicture(db::wholeValue(vax.value(Data)), "@d17"));
                r.set("RAP:SPILOSC", quantityText(quantity(row.spIlosc)));
                r.set("RAP:SPWARTOSC", moneyText(money(row.spWartosc)));
            }
            // The article breaks here, which requires its rows to be adjacent. If an id came back
            // later, the article would be opened again and its opening stock added twice.
            if (!article || row.idArtykulu != previous) {
                // The old article is closed before previousName and the totals change, and before
                // a category break, so that its line prints under its own category.
                if (article) {
                    articleSummaryA(previousName, as);
                }
                article = true;
                previous = row.idArtykulu;
                previousName = temba::cutString(vax.value(Nazwa), 50);
                as.iloscP = Decimal();
                // The category is checked only when the article changes. The old one prints its
                // summary before ks_ is reset, and the new article's opening stock is added only
                // after the reset, so it counts for the new category.
                if (grouping() && categories_[row.kategoria] != category) {
                    categorySummaryA(category);
                    category = categories_[row.kategoria];
                    ks_.spIlosc = ks_.spWartosc = ks_.iloscP = Decimal();
                    if (level() <= kArticles) {
                        r.set("NAZWAKAT", temba::cutString(category, 50));
                        printBand("NAGLOWEKKATEGORIIA");
                    }
                }
                // Added once per article, not per row: with an opening stock of 10 and three
                // movements, the total grows by 10 and not by 30.
                ks_.spIlosc += quantity(row.spIlosc);
                ks_.spWartosc += money(row.spWartosc);
                s_.spIlosc += quantity(row.spIlosc);
                s_.spWartosc += money(row.spWartosc);
                if (level() == kDocuments) {
                    printBand("NAGLOWEKARTYKULUA");
                }
                // The article line of the totals shows them at level 1 only.
                if (level() == kArticles) {
                    r.set("R_INDEKS", temba::cutString(vax.value(Indeks), 30));
                    r.set("R_JEDNOSTKA", temba::cutString(vax.value(Skrot), 20));
                    r.set("R_SP_ILOSC", quantity(row.spIlosc));
                    r.set("R_SP_WARTOSC", money(row.spWartosc));
                }
            }
            // Receipt quantities reach the category and statement totals here only; partB() counts
            // them for the article alone.
            if (row.rodzaj == 'P') {
                const Decimal ilosc2 = quantity(row.ilosc2);
                as.iloscP += ilosc2;
                ks_.iloscP += ilosc2;
                s_.iloscP += ilosc2;
            }
            // A row without a movement still opens its article and brings its opening stock, but
            // has no document line to print.
            if (level() == kDocuments && row.rodzaj != ' ') {
                movementTextsA(row);
                printBand("POZYCJAA");
            }
        }
        // nextRow() ends the loop both at the last row and on a failed read, so the error code has
        // to be looked at afterwards; otherwise a cut-off statement would print as a complete one.
        if (open && vorrun::ERRORCODE() == vorrun::kFileSystemError) {
            stopOnFailure(vorrun::FILEERRORMSG());
        }
        // No further row comes to trigger the break, so the last article and then the last
        // category are closed here. A statement without rows skips both.
        if (article) {
            articleSummaryA(previousName, as);
            if (grouping()) {
                categorySummaryA(category);
            }
        }
        if (level() != kSummaryOnly) {
            printBand("PODSUMOWANIEA");
            printBand("NAGLOWEKRAPORTUB");
            printBand("INFORMACJANAGLOWKOWAB");
            printBand("NAGLOWEKB");
        }
    }

    // The row kept for part B. Without the right to purchase prices the opening value is 0,
    // as every other purchase value of the statement.
    const KeptRow& keep(const db::ResultChannel& vax) {
        KeptRow row;
        const std::string rodzaj = clipped(vax.value(Rodzaj));
        // For an article without movements the outer join leaves the movement columns null; an
        // empty kind is stored as a space, which the later tests use.
        row.rodzaj = rodzaj.empty() ? ' ' : rodzaj.front();
        row.korekta = static_cast<std::uint8_t>(db::wholeValue(vax.value(Korekta)));
        row.spIlosc = stored(db::amountValue(vax.value(SpIlosc), kQuantityPlaces), kQuantityPlaces);
        row.spWartosc =
            cenyZakupu_ ? stored(db::amountValue(vax.value(SpWartosc)), kMoneyPlaces) : 0;
        row.numer = temba::cutString(vax.value(Numer), 20);
        row.ilosc = stored(db::amountValue(vax.value(Ilosc), kQuantityPlaces), kQuantityPlaces);
        row.ilosc2 = stored(db::amountValue(vax.value(Ilosc2), kQuantityPlaces), kQuantityPlaces);
        row.cena = stored(db::amountValue(vax.value(Cena)), kMoneyPlaces);
        row.wartosc = stored(db::amountValue(vax.value(Wartosc)), kMoneyPlaces);
        row.wartoscZakupu = stored(db::amountValue(vax.value(WartoscZakupu)), kMoneyPlaces);
        row.zysk = stored(db::amountValue(vax.value(Zysk)), kMoneyPlaces);
        row.idArtykulu = static_cast<std::int32_t>(db::wholeValue(vax.value(IdArtykulu)));
        // The category's whole name, so that both halves break on the same categories.
        const std::string kategoria = clipped(vax.value(Kategoria));
        // Only the last name is compared, which suffices because a grouped statement is sorted by
        // category: rows with A, A, B get places 0, 0, 1. Ungrouped, the column is an empty text
        // and all rows share place 0.
        if (categories_.empty() || categories_.back() != kategoria) {
            categories_.push_back(kategoria);
        }
        row.kategoria = static_cast<std::uint32_t>(categories_.size() - 1);
        rows_.push_back(std::move(row));
        return rows_.back();
    }

    // A receipt's document, quantity and purchase price; an issue prints its date alone.
    void movementTextsA(const KeptRow& row) {
        report::Report& r = report();
        // The fields keep what the last receipt set, so an issue has to blank them or its line
        // would repeat that receipt's document and price.
        if (row.rodzaj != 'P') {
            r.set("RAP:DOKUMENTP", std::string());
            r.set("RAP:ILOSCP", std::string());
            r.set("RAP:CENAZAKUPU", std::string());
            return;
        }
        const Decimal ilosc = quantity(row.ilosc);
        const Decimal cena = money(row.cena);
        // Only a positive correction gets the "+"; a negative or zero quantity is left as its
        // picture shows it.
        r.set("RAP:ILOSCP", marked(row.korekta == 1 && ilosc.sign() > 0, quantityText(ilosc)));
        if (cenyZakupu_) {
            r.set("RAP:CENAZAKUPU", marked(row.korekta == 2 && cena.sign() > 0, moneyText(cena)));
        } else {
            // customizeReport() hides this control when the right is missing.
            r.set("RAP:CENAZAKUPU", std::string("0"));
        }
        r.set("RAP:DOKUMENTP", row.numer);
    }

    void articleSummaryA(const std::string& name, const Totals& as) {
        if (level() > kArticles) {
            return;
        }
        report::Report& r = report();
        // With detail by article this line is the only one for the article and so bears its name;
        // under printed documents the header has already named it and a general caption is enough.
        r.set("R_NAZWA_ARTYKULU",
              level() == kArticles ? name : std::string("Podsumowanie artykułu"));
        r.set("AS_ILOSCP", as.iloscP);
        printBand("PODSUMOWANIEARTYKULUA");
    }

    void categorySummaryA(const std::string& category) {
        // The name is empty at the first category break, when nothing has been summed yet.
        if (category.empty() || level() == kSummaryOnly) {
            return;
        }
        report::Report& r = report();
        // At category level no category header is printed, so the summary line has to give the
        // name itself.
        r.set("R_NAZWA_KATEGORII", level() == kCategories ? temba::cutString(category, 50)
                                                          : std::string("Podsumowanie kategorii"));
        r.set("KS_SPILOSC", ks_.spIlosc);
        r.set("KS_SPWARTOSC", ks_.spWartosc);
        r.set("KS_ILOSCP", ks_.iloscP);
        printBand("PODSUMOWANIEKATEGORIIA");
    }

    // Part B over the kept rows, in the same order.
    void partB() {
        // ks_ still holds the last category of part A. s_ must stay as it is, since it already
        // carries the opening stock and the received quantity for summary().
        ks_ = Totals{};
        bool article = false;
        std::int32_t previous = 0;
        std::string category;
        Totals as;
        for (KeptRow& row : rows_) {
            if (!cenyZakupu_) {
                // Zeroed in the kept row before anything reads it, so the row texts, the totals
                // and the closing value agree. The margin percentage then becomes 0 as well,
                // through the zero divisor.
                row.wartosc = row.wartoscZakupu = row.zysk = 0;
            }
            if (!article || row.idArtykulu != previous) {
                // The order matters: closeArticleB() adds the closing stock to ks_, so it must run
                // before "as" is cleared and before a category break prints and resets ks_.
                if (article) {
                    closeArticleB(as);
                }
                article = true;
                previous = row.idArtykulu;
                as = Totals{};
                as.spIlosc = quantity(row.spIlosc);
                as.spWartosc = money(row.spWartosc);
                if (grouping() && categories_[row.kategoria] != category) {
                    categorySummaryB(category);
                    category = categories_[row.kategoria];
                    ks_ = Totals{};
                    if (level() <= kArticles) {
                        printBand("NAGLOWEKKATEGORIIB");
                    }
                }
                if (level() == kDocuments) {
                    printBand("NAGLOWEKARTYKULUB");
                }
            }
            if (row.rodzaj == 'R') {
                issueB(row, as);
            } else if (row.rodzaj == 'P') {
                receiptB(row, as);
            }
            // Worked out again after each row, movement or not, so an article with opening stock
            // alone closes with that stock. For example, opening 10, received 5 and issued 3 leave
            // 12.
            as.skIlosc = as.spIlosc + as.iloscP - as.iloscR;
            // Issues leave the stock at purchase value, not at sale value: opening 100, receipts
            // 50 and issues that cost 30 leave 120, whatever they were sold for.
            as.skWartosc = as.spWartosc + as.wartoscP - as.wartoscZakupu;
            as.zyskPr = percent(as.zysk, as.wartoscZakupu);
            if (level() == kDocuments && row.rodzaj != ' ') {
                movementTextsB(row);
                printBand("POZYCJAB");
            }
        }
        if (article) {
            closeArticleB(as);
            ks_.zyskPr = percent(ks_.zysk, ks_.wartoscZakupu);
            if (grouping()) {
                categorySummaryB(category);
            }
        }
        if (level() != kSummaryOnly) {
            printBand("PODSUMOWANIEB");
        }
        // The rows are of no use after part B, and clear() alone would keep the vector's capacity;
        // shrink_to_fit() asks for the memory back. The category names go too, as the places in
        // the rows pointed into them.
        rows_.clear();
        rows_.shrink_to_fit();
        categories_.clear();
    }

    // The end of an article in part B: its totals line, and its closing stock into the
    // category's and the statement's.
    void closeArticleB(const Totals& as) {
        if (level() <= kArticles) {
            setTotalsB("AS_", as);
            printBand("PODSUMOWANIEARTYKULUB");
        }
        // Added only when the article ends, because the closing stock is a running figure: states
        // of 10, 15 and 12 after three rows must add 12, not 37. This happens at all levels, even
        // where no article line prints.
        ks_.skIlosc += as.skIlosc;
        s_.skIlosc += as.skIlosc;
        ks_.skWartosc += as.skWartosc;
        s_.skWartosc += as.skWartosc;
    }

    // The end of a category in part B (nothing before the first one).
    void categorySummaryB(const std::string& category) {
        if (category.empty()) {
            return;
        }
        // Taken from the sums and not from the articles' percentages: margins of 10 on 100 and 10
        // on 300 give 20 / 400 = 5.00.
        ks_.zyskPr = percent(ks_.zysk, ks_.wartoscZakupu);
        if (level() == kSummaryOnly) {
            return;
        }
        setTotalsB("KS_", ks_);
        printBand("PODSUMOWANIEKATEGORIIB");
    }

    // An article's or a category's totals of part B, under the prefix of their fields.
    void setTotalsB(const std::string& prefix, const Totals& t) {
        report::Report& r = report();
        r.set(prefix + "WARTOSCP", t.wartoscP);
        r.set(prefix + "ILOSCR", t.iloscR);
        r.set(prefix + "WARTOSCZAKUPU", t.wartoscZakupu);
        r.set(prefix + "WARTOSCR", t.wartoscR);
        r.set(prefix + "ZYSK", t.zysk);
        r.set(prefix + "ZYSKPR", t.zyskPr);
        r.set(prefix + "SKILOSC", t.skIlosc);
        r.set(prefix + "SKWARTOSC", t.skWartosc);
    }

    // An issue into the totals: its counted quantity, sale value, purchase value and margin.
    void issueB(const KeptRow& row, Totals& as) {
        const Decimal ilosc2 = quantity(row.ilosc2);
        const Decimal wartosc = money(row.wartosc);
        const Decimal zakup = money(row.wartoscZakupu);
        const Decimal zysk = money(row.zysk);
        // The three levels are summed side by side, so a category or statement total does not
        // depend on whether the article lines are printed.
        for (Totals* t : {&as, &ks_, &s_}) {
            t->iloscR += ilosc2;
            t->wartoscR += wartosc;
            t->wartoscZakupu += zakup;
            t->zysk += zysk;
        }
    }

    // A receipt into the totals: its value and counted quantity; a price correction (code 2)
    // also the purchase value it changes and the margin.
    void receiptB(const KeptRow& row, Totals& as) {
        const Decimal wartosc = money(row.wartosc);
        as.wartoscP += wartosc;
        ks_.wartoscP += wartosc;
        s_.wartoscP += wartosc;
        // Goes to the article alone, for its closing stock. s_ already has this quantity from part
        // A, and adding it again would double the received total and spoil the average purchase
        // price in summary().
        as.iloscP += quantity(row.ilosc2);
        // The purchase value of the correction counts against the closing stock: a correction of
        // 20 with a purchase value of 5 raises the stock's value by 20 - 5 = 15.
        if (row.korekta == 2) {
            const Decimal zakup = money(row.wartoscZakupu);
            const Decimal zysk = money(row.zysk);
            for (Totals* t : {&as, &ks_, &s_}) {
                t->wartoscZakupu += zakup;
                t->zysk += zysk;
            }
        }
    }

    // The texts of a movement's row in part B.
    void movementTextsB(const KeptRow& row) {
        report::Report& r = report();
        const Decimal wartosc = money(row.wartosc);
        const Decimal zakup = money(row.wartoscZakupu);
        const Decimal zysk = money(row.zysk);
        // Blanked first, because the percentage is set below in one case only and would otherwise
        // stay from an earlier row.
        r.set("RAP:ZYSKPROC", std::string());
        if (row.rodzaj == 'R') {
            const Decimal ilosc = quantity(row.ilosc);
            const Decimal cena = money(row.cena);
            r.set("RAP:WARTZAKUPU", std::string());
            r.set("RAP:DOKUMENTR", row.numer);
            r.set("RAP:ILOSCR", marked(row.korekta == 1 && ilosc.sign() > 0, quantityText(ilosc)));
            r.set("RAP:CENASPRZED", marked(row.korekta == 2 && cena.sign() > 0, moneyText(cena)));
            r.set("RAP:WARTSPRZEDR", moneyText(wartosc));
            // Only an ordinary issue with a purchase value shows a percentage: a margin of 25 on a
            // cost of 200 prints 12.50. Corrections and issues without cost leave the field empty.
            if (row.korekta != 1 && row.korekta != 2 && !zakup.isZero()) {
                r.set("RAP:ZYSKPROC", moneyText(percent(zysk, zakup)));
            }
        } else {
            // A receipt shows its value in the purchase column and blanks the issue's fields,
            // which may still hold the last issue.
            r.set("RAP:WARTZAKUPU", moneyText(wartosc));
            for (const char* use :
                 {"RAP:DOKUMENTR", "RAP:ILOSCR", "RAP:CENASPRZED", "RAP:WARTSPRZEDR"}) {
                r.set(use, std::string());
            }
        }
        // Purchase value and margin belong to issues and to price corrections of receipts, the
        // same rows whose amounts issueB() and receiptB() add to the totals.
        const bool purchase = row.rodzaj == 'R' || row.korekta == 2;
        r.set("RAP:WARTOSCZAKR", purchase ? moneyText(zakup) : std::string());
        r.set("RAP:ZYSKWART", purchase ? moneyText(zysk) : std::string());
    }

    // The turnover summary; every average only over a divisor that is not 0.
    void summary() {
        report::Report& r = report();
        r.set("S_SPILOSC", s_.spIlosc);
        r.set("S_SPWARTOSC", s_.spWartosc);
        r.set("S_SPCENA", average(s_.spWartosc, s_.spIlosc));
        r.set("S_ILOSCP", s_.iloscP);
        r.set("S_WARTOSCP", s_.wartoscP);
        r.set("S_PCENA", average(s_.wartoscP, s_.iloscP));
        r.set("S_ILOSCR", s_.iloscR);
        r.set("S_WARTOSCZAKUPU", s_.wartoscZakupu);
        r.set("S_RCENA", average(s_.wartoscZakupu, s_.iloscR));
        r.set("S_WARTOSCR", s_.wartoscR);
        r.set("S_RRCENA", average(s_.wartoscR, s_.iloscR));
        r.set("S_ZYSK", s_.zysk);
        r.set("S_ZYSKPR", percent(s_.zysk, s_.wartoscZakupu));
        r.set("S_SKILOSC", s_.skIlosc);
        r.set("S_SKWARTOSC", s_.skWartosc);
        r.set("S_SKCENA", average(s_.skWartosc, s_.skIlosc));
        printBand("PODSUMOWANIE");
    }

    ZestawienieVariant v_;
    std::string sql_;
    std::string uwagi_;
    std::string nfirmy_;
    std::string stopka_;
    bool cenyZakupu_ = false;
    // Filled by keep() in the order of the statement and emptied at the end of partB().
    std::vector<KeptRow> rows_;
    std::vector<std::string> categories_;
    // Serves both parts in turn; it is reset at category breaks and before part B starts. Without
    // grouping it simply runs on and is not printed.
    Totals ks_;
    // Never reset during a run, so it relies on the view giving a single warehouse row.
    Totals s_;
};

}  // namespace

// Builds the article condition and sort order for the statement. Pieces of the condition begin
// with " and ", because they are appended to a where clause that already has a join condition, and
// they name the article table by its alias a.
ArticleSelection zestawienieArticles(std::string_view kontekst, std::string_view filtr,
                                     std::string_view filtrSql, std::string_view order,
                                     std::int32_t idMagazynu, bool uslugi) {
    ArticleSelection selection;
    // In this context the articles are those of the warehouse, and the list's filters and order
    // are not used.
    if (kontekst == "STAN_MAG") {
        selection.condition = " and a.id_magazynu=" + std::to_string(idMagazynu);
        selection.order = " a.nazwa,a.id_artykulu";
    } else {
        const std::string listFilter = vorrun::PRZYGOTUJFILTR(filtr, "ART:", "", "a.", "");
        if (!clipped(listFilter).empty()) {
            selection.condition = " and " + listFilter;
        }
        // The first character of the SQL filter is dropped. The test for empty is needed because
        // substr(1) on an empty view throws.
        const std::string_view rest = filtrSql.empty() ? filtrSql : filtrSql.substr(1);
        if (!clipped(rest).empty()) {
            selection.condition += " and " + std::string(rest);
        }
        selection.order = vorrun::PRZYGOTUJFILTR(order, "ART:", "", "a.", "");
    }
    if (!uslugi) {
        selection.condition += " and a.rodzaj<>'Usługa'";
    }
    // An empty order would leave "order by , h.DATA" in the statement, which is not valid SQL.
    if (clipped(selection.order).empty()) {
        selection.order = "a.nazwa,a.id_artykulu";
    }
    return selection;
}

std::string zestawienieIloscWartoscSql(const ZestawienieQuery& query) {
    const std::string od = std::to_string(query.dataOd);
    // An end date of 0 means no end. Used as it is, it would make the "between" range empty for
    // any later start date.
    const std::string doDnia = std::to_string(query.dataDo == 0 ? kOpenEnd : query.dataDo);
    // An empty text takes the place of the category name when ungrouped, so the Kategoria position
    // holds in both forms.
    const std::string extraColumn = query.grupuj ? " ,k.NAZWA" : ",'' ";
    const std::string extraTable = query.grupuj ? ", KATEGORIA_ARTYKULU k" : "";
    const std::string extraJoin = query.grupuj ? " and   a.ID_KATEGORII = k.ID_KATEGORII" : "";
    // The category sorts first when grouping, as both parts and the list of names in keep() expect
    // each category in one run. Date and position then order the movements within an article.
    const std::string orderClause =
        query.grupuj ? " order by k.NAZWA, " + query.articles.order + ", h.DATA, h.id_pozycji"
                     : " order by " + query.articles.order + ", h.DATA, h.id_pozycji";
    // The access filter limits the movements in the join: in the where clause it would drop
    // the articles without a movement it lets through, and their opening stock with them.
    const std::string access =
        clipped(query.accessFilter).empty()
            ? std::string()
            : " and h.id_dokumentu in (select a.id_dok_magazynowego from dokument_magazynowy a "
              "with (nolock) where " +
                  query.accessFilter + ")";
    // Opening stock sums the days before the start, and movements include both end days, so a
    // movement on the start day is not counted twice. The last condition keeps an article with
    // movements or with opening stock other than zero. An article with neither is dropped, also
    // when it has no opening row at all: the comparisons with null are then unknown, and the where
    // clause rejects an unknown result.
    return "select h.RODZAJ, h.KOREKTA, a.NAZWA, a.INDEKS_KATALOGOWY, j.SKROT, spp.ilosc, "
           "spp.wartosc, h.data, h.numer, h.ilosc, h.ilosc2, h.cena, h.wartosc, "
           "h.wartosc_zakupu, h.zysk, a.id_artykulu" +
           extraColumn + " , a.rodzaj" + " from JEDNOSTKA j with (nolock) " + extraTable +
           " , ARTYKUL a with (nolock) LEFT OUTER JOIN" +
           " (select id_artykulu, sum(stan_na_dzien) ilosc,sum(wartosc_na_dzien) wartosc from "
           "HISTORIA_MAGAZYNU_NA_DZIEN with (nolock) where DATA < " +
           od + " group by id_artykulu) spp ON (a.ID_ARTYKULU = spp.ID_ARTYKULU)" +
           "  LEFT OUTER JOIN HISTORIA_MAGAZYNU h with (nolock) ON (a.ID_ARTYKULU = "
           "h.ID_ARTYKULU and h.data between " +
           od + " and " + doDnia + access + ")" + " where a.ID_JEDNOSTKI = j.ID_JEDNOSTKI" +
           extraJoin + query.articles.condition +
           " and not (spp.ILOSC=0 and spp.wartosc=0 and h.RODZAJ is null)" + orderClause;
}

void ZestawienieIloscWartosc_Rap(std::uint8_t preview) {
    // The object lives for this one run, so totals and kept rows start empty each time.
    ZestawienieIloscWartoscRap(preview).run();
}

}  // namespace qv::analyses
