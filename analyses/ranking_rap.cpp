// Ranking_Rap and Obrot_Pracownika_Rap on the analysis shape: the logged-in user's row drives
// one pass, whose body sends the one statement and prints the rows grouped by person or by
// kind, a subtotal under each group and the grand total after the last group. Counts and values
// are summed as decimals. A statement the database refuses is shown with the driver's text;
// the user may stop the run or go on with the header bands alone.

#include "analyses/ranking_rap.h"
#include "analyses/analysis_shape.h"
#include "platform/db/result_channel.h"
#include "platform/runtime/values/dates.h"
#include "platform/runtime/values/decimal.h"
#include "platform/runtime/values/text.h"
#include "platform/temba/fixed_text.h"
#include "platform/temba/globals.h"
#include "platform/temba/request.h"
#include "platform/vorrun/free_sql.h"
#include "platform/vorrun/messages.h"

namespace qv::analyses {
namespace {

using temba::glo;

// Positions in the outer select lists that ranking_rap_sql.cpp hands to wrapped(); the two must
// change together. kPersonId exists in the turnover's statement alone, so read it only when
// `turnover` is set.
enum Column : std::size_t { kPerson, kKind, kCount, kNet, kGross, kPersonId };

// What makes one printout of the two differ.
struct RankingKindOfReport {
    const char* procedure;
    const report::Layout& (*layout)();
    const char* personLabel;
    const char* personFooter;
    // Caption of the name column when the rows are grouped by kind, since the persons then stand
    // in the lines and not in the group header.
    const char* personColumn;
    // Selects the variant, the date source, the statement builder and the group key; the ranking
    // is the false case.
    bool turnover;
};

const RankingKindOfReport kRanking{
    "Ranking_Rap", rankingLayout, "Użytkownik:", "Razem dla użytkownika:", "Użytkownik", false};
const RankingKindOfReport kTurnover{"Obrot_Pracownika_Rap",  turnoverLayout, "Pracownik:",
                                    "Razem dla pracownika:", "Pracownik",    true};

// One accumulator for a group and for the whole report; a fresh Sums{} is the reset.
struct Sums {
    Decimal count{0};
    Decimal net{0};
    Decimal gross{0};
};

class RankingRap final : public AnalysisReport {
  public:
    // `kind` is kept by reference, so it must outlive the report; both callers pass a constant of
    // this file.
    RankingRap(std::uint8_t preview, const RankingKindOfReport& kind)
        : AnalysisReport(preview, ProcessRecord::User), kind_(kind) {}

  protected:
    std::string procedureName() const override { return kind_.procedure; }
    const report::Layout& layout() const override { return kind_.layout(); }

    void readVariantParameters() override {
        // Taken before the variant is read; prepare() puts it back and the turnover takes its
        // dates from this copy.
        range_ = WorkingDateRange::asFound();
        if (kind_.turnover) {
            readVariant(ObrotPracownikaFields, turnover_);
        } else {
            readVariant(UserRankingFields, v_);
        }
    }

    void prepare() override {
        range_.putBack();
        const auto& g = glo();
        RankingContext c;
        c.idFirmy = g.ID_FIRMY;
        c.idMagazynu = g.ID_MAGAZYNU;
        if (kind_.turnover) {
            c.zakresPos = range_.zakresPos;
            c.dataOd = range_.dataOd;
            c.dataDo = range_.dataDo;
            statement_ = buildTurnoverQuery(turnover_, c);
        } else {
            // The ranking reads its dates from the globals, so this has to stay after
            // range_.putBack() above.
            c.zakresPos = g.ZAKRESPOS;
            c.dataOd = g.DATA_OD;
            c.dataDo = g.DATA_DO;
            statement_ = lastUpdate() ? buildModificationQuery(v_, c) : buildCreationQuery(v_, c);
        }
        // wrapped() leaves the text empty exactly when no block was built, so the run is ended
        // here before a band is printed.
        if (statement_.sql.empty()) {
            vorrun::MSG_OSTRZEZENIE(kNoKindWarning);
            endRun(temba::RequestCancelled);
        }
        // Fifty characters is also the length of the layout's "@s50" picture for NFIRMY.
        nfirmy_ = temba::cutString(companyHeadingName(), 50);
        stopka_ = footerText();
    }

    std::optional<long long> progressTotal() override {
        // Both totals are counted without regard to the variant's dates and kinds. The ranking
        // takes the distinct users with activity in the company, the turnover the whole user
        // table.
        const std::string total =
            kind_.turnover ? vorrun::FUNCSQL("select count(*) from uzytkownik")
                           : vorrun::FUNCSQL(
                                 "select count(*) from (select  distinct id_uzytkownika  from "
                                 "aktywnosc_uzytkownika where id_firmy = " +
                                 std::to_string(glo().ID_FIRMY) + " group by id_uzytkownika) sel");
        return db::wholeValue(total);
    }

    void customizeReport(report::Report& r) override {
        shadeBoxes(r, {"BOX_NAGLOWEK", "BOX_STOPKA", "BOX_RAZEM"});
        // STRING_ZAPISY is built into the ranking's layout alone, so the turnover must not ask for
        // it. The layout's own text names the creation date.
        if (!kind_.turnover && lastUpdate()) {
            r.control("STRING_ZAPISY").setText("Zapisy według daty ostatniej aktualizacji");
        }
        // Grouped by kind, the header holds the document and the lines hold the person, so the
        // label and the column caption change places. The else branch leaves the column caption at
        // the layout's "Dokument".
        if (statement_.mode == 2) {
            r.control("STRING_GRUPA").setText("Dokument:");
            r.control("STRING_KOLUMNA").setText(kind_.personColumn);
            r.control("STRING_RAZEM_GRUPY").setText("Razem dla dokumentu:");
        } else {
            r.control("STRING_GRUPA").setText(kind_.personLabel);
            r.control("STRING_RAZEM_GRUPY").setText(kind_.personFooter);
        }
        r.set("TekstStopkiWydruku", stopka_);
        r.set("NFIRMY", nfirmy_);
        r.set("DATAWYDRUKU", static_cast<std::int64_t>(today()));
        r.set("GLO:ZAKRESOPIS", glo().ZAKRESOPIS);
    }

    void processRecord() override {
        printBand("NAGLOWEKRAPORTUP");
        printBand("INFORMACJANAGLOWKOWA");
        // The two heading bands are already out when the statement is sent. A false result skips
        // the closing totals.
        if (!forEachRow(statement_.sql, [this](const db::ResultChannel& row) { printRow(row); })) {
            return;
        }
        // printRow() closes a group when the next one begins, so the last group has to be closed
        // here. With no rows at all, neither footer is printed.
        if (started_) {
            printTotals("STOPKA", "", group_);
            printTotals("RAZEM", "G_", total_);
        }
    }

  private:
    // In a turnover run v_ is never filled, so this is false there.
    bool lastUpdate() const { return clipped(v_.DodanieAktualizacja) == "a"; }

    // Detects a new group by comparing with the previous row, which works because the statement
    // orders its rows by the grouping column first. Unordered rows would open the same group
    // several times.
    void printRow(const db::ResultChannel& row) {
        const bool byPerson = statement_.mode == 1;
        const std::string person = clipped(row.value(kPerson));
        const std::string kind = clipped(row.value(kKind));
        // Two employees of one name are two groups.
        const std::string groupKey =
            byPerson ? (kind_.turnover ? person + '\n' + clipped(row.value(kPersonId)) : person)
                     : kind;
        // The footer of the old group goes out before its sums are cleared and before V1 takes the
        // new name. For the persons A, A, B it prints on the third row, with the sums of the first
        // two.
        if (started_ && groupKey != groupKey_) {
            printTotals("STOPKA", "", group_);
            if (!kind_.turnover) {
                showProgress();  // the user ranking counts its groups as it goes
            }
            group_ = Sums{};
            lp_ = 0;
        }
        report::Report& r = report();
        // `started_` is tested as well because a first row with an empty key would equal the
        // initial groupKey_ and get no header.
        if (!started_ || groupKey != groupKey_) {
            r.set("V1", byPerson ? person : kind);
            printBand("NAGLOWEK");
        }
        // Set after both tests above, since they need the key of the previous row.
        started_ = true;
        groupKey_ = groupKey;
        const Sums line{db::amountValue(row.value(kCount), 0), db::amountValue(row.value(kNet), 2),
                        db::amountValue(row.value(kGross), 2)};
        r.set("LP", static_cast<std::int64_t>(++lp_));
        r.set("V2", byPerson ? kind : person);
        // The count is printed as the text the database gave; its decimal form in `line` serves
        // the sums.
        r.set("V3", clipped(row.value(kCount)));
        r.set("V4", line.net);
        r.set("V5", line.gross);
        printBand("BODY");
        // Each line goes into both accumulators, so the grand total equals the sum of the
        // subtotals.
        for (Sums* s : {&group_, &total_}) {
            s->count += line.count;
            s->net += line.net;
            s->gross += line.gross;
        }
    }

    // The prefix must match the one given to totals() in the layout: "" fills SUMA_ILOSC of
    // STOPKA, "G_" fills G_SUMA_ILOSC of RAZEM.
    void printTotals(const char* band, const std::string& prefix, const Sums& s) {
        report::Report& r = report();
        r.set(prefix + "SUMA_ILOSC", s.count);
        r.set(prefix + "SUMA_WART", s.net);
        r.set(prefix + "SUMA_WART_BRUTTO", s.gross);
        printBand(band);
    }

    const RankingKindOfReport& kind_;
    WorkingDateRange range_;
    // One of these two variants is filled per run, by readVariantParameters(); the other keeps its
    // defaults.
    UserRankingVariant v_;
    ObrotPracownikaVariant turnover_;
    RankingStatement statement_;
    std::string nfirmy_;
    std::string stopka_;
    bool started_ = false;
    std::string groupKey_;
    std::int32_t lp_ = 0;
    Sums group_;
    Sums total_;
};

}  // namespace

void Ranking_Rap(std::uint8_t preview) {
    RankingRap(preview, kRanking).run();
}

void Obrot_Pracownika_Rap(std::uint8_t preview) {
    RankingRap(preview, kTurnover).run();
}

}  // namespace qv::analyses
