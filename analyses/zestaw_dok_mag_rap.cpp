// The register of issue documents on the analysis shape: the view yields the current
// warehouse's row, on which the statement runs and every document line and the totals print.

#include <cstdint>
#include <string>
#include <vector>

#include "analyses/analysis_shape.h"
#include "analyses/zestaw_dok_mag.h"
#include "framework/report/report_procedure.h"
#include "platform/db/result_channel.h"
#include "platform/runtime/values/dates.h"
#include "platform/runtime/values/decimal.h"
#include "platform/runtime/values/text.h"
#include "platform/temba/fixed_text.h"
#include "platform/temba/globals.h"
#include "platform/vorrun/free_sql.h"
#include "platform/vorrun/text_functions.h"

namespace qv::analyses {
namespace {

using temba::glo;

constexpr const char* kSubject = "Rejestr dokumentów rozchodu";
// Stands in for an end date of 0. Without it the range would read "between x and 0", which no
// positive date satisfies.
constexpr std::int32_t kOpenEnd = 99999;
constexpr int kMoneyPlaces = 2;

// The statement's columns.
enum Column : std::size_t {
    // The position in this list is the column index passed to row.value and row.amount, so it must
    // stay in step with the select list of zestawDokMagSql. Netto is 4 and reads z.netto_r0,
    // RNetto is 6 and reads z.netto_r1, Sygnatura is 12 and reads tm.sygnatura.
    DmNumer,
    DmData,
    DhNumer,
    DhData,
    Netto,
    Brutto,
    RNetto,
    RBrutto,
    R2Netto,
    R2Brutto,
    ZNetto,
    Zysk,
    Sygnatura,
};

std::string idText(double id) {
    // The cast matters: std::to_string on the double 12 gives "12.000000", while going through
    // int64 gives "12".
    return std::to_string(static_cast<std::int64_t>(id));
}

// value / base × 100 to two places; 0 without a purchase value or over a base of 0.
Decimal margin(const Decimal& value, const Decimal& base, const Decimal& purchase) {
    if (purchase.isZero() || base.isZero()) {
        return Decimal();
    }
    // Multiplying first lets the rounding fall on the percentage: 1 over 3 gives 33.33, whereas a
    // quotient cut to two places first would give 33.
    return Decimal::divide(value * Decimal(100), base, kMoneyPlaces);
}

// The list's order without the list's contractor column, which the statement does not have.
std::string withoutContractorColumn(std::string order) {
    order = vorrun::REPLACEPROC2(order, ",a.KONTRAHENT", "");
    order = vorrun::REPLACEPROC2(order, ",a.KONTRAHENT,", "");
    return vorrun::REPLACEPROC2(order, "a.KONTRAHENT,", "");
}

// The source condition C and the order O.
std::string sourceCondition(const ZestawDokMagQuery& q) {
    if (!q.launch.catalogue) {
        return q.launch.condition;
    }
    std::string c = " and a.id_magazynu=" + std::to_string(q.idMagazynu);
    // A blank filter must add nothing, or the statement would hold an "and" with no condition
    // behind it.
    if (!clippedView(q.accessFilter).empty()) {
        c += " and " + q.accessFilter;
    }
    return c;
}
std::string orderClause(const ZestawDokMagQuery& q) {
    const std::string catalogueOrder = q.variant.Sortowanie == 1 ? "a.data" : "a.numer";
    std::string order =
        q.launch.catalogue ? std::string() : withoutContractorColumn(q.launch.order);
    // The launch order can be blank from the start or become so once the contractor column is
    // taken out. "order by" with nothing after it is not valid SQL, so the variant's own column is
    // used instead.
    if (clippedView(order).empty()) {
        order = catalogueOrder;
    }
    return " order by " + order;
}

// The types T, the contractor part J and K, the status S.
std::string typeCondition(const ZestawDokMagVariant& v) {
    if (v.Dokumenty != 1) {
        return {};
    }
    std::string list;
    // Entries left at 0 are skipped and the comma is written only once something precedes it: 5,
    // 0, 7, 0, 0 gives " and a.id_typu in (5,7)". With five zeros the result is empty, because "in
    // ()" would not parse.
    for (std::int32_t id : {v.Syg1, v.Syg2, v.Syg3, v.Syg4, v.Syg5}) {
        if (id != 0) {
            list += (list.empty() ? "" : ",") + std::to_string(id);
        }
    }
    return list.empty() ? std::string() : " and a.id_typu in (" + list + ")";
}
// Adds the contractor table for modes 2 and 3, the same two for which contractorCondition writes
// the join on ID_KONTRAHENTA. The two must change together: the table without the join would
// multiply the rows, and the join without the table would name an unknown alias.
std::string contractorSource(const ZestawDokMagVariant& v) {
    return v.Kontrahent == 2 || v.Kontrahent == 3 ? " ,KONTRAHENT kon" : "";
}
std::string contractorCondition(const ZestawDokMagVariant& v) {
    switch (v.Kontrahent) {
        case 1:
            // Mode 1 compares the id on the document itself, so no contractor table is needed.
            return " and a.ID_KONTRAHENTA=" + idText(v.IdKontrahenta);
        case 2:
            return " and a.ID_KONTRAHENTA=kon.ID_KONTRAHENTA and kon.ID_KLASYFIKACJI=" +
                   idText(v.IdGrupy);
        case 3:
            return " and a.ID_KONTRAHENTA=kon.ID_KONTRAHENTA and kon.ID_GRUPY=" + idText(v.IdGrupy);
        default:
            return {};
    }
}
std::string statusCondition(const ZestawDokMagVariant& v) {
    switch (v.Status) {
        case 1:
            // A document with no trade document may hold null in the link; isnull turns that into
            // 0, so null and 0 both count as not invoiced.
            return " and isnull(a.id_dokumentu_handlowego,0)=0";
        case 2:
            return " and isnull(a.id_dokumentu_handlowego,0)>0";
        default:
            return {};
    }
}

// The line values and the running totals.
struct Values {
    Decimal zNetto, netto, brutto, rNetto, rBrutto, r2Netto, r2Brutto, zysk;

    // A field added to Values must be added here too, or its total in the summary band stays at 0.
    Values& operator+=(const Values& o) {
        zNetto += o.zNetto;
        netto += o.netto;
        brutto += o.brutto;
        rNetto += o.rNetto;
        rBrutto += o.rBrutto;
        r2Netto += o.r2Netto;
        r2Brutto += o.r2Brutto;
        zysk += o.zysk;
        return *this;
    }
};

// Keeps what prepare works out (the statement, the footer, the right to see purchase values) in
// fields for the later steps. customizeReport and processRecord read those fields, so prepare has
// to have run before them.
class ZestawDokMagRap final : public AnalysisReport {
  public:
    explicit ZestawDokMagRap(std::uint8_t preview)
        : AnalysisReport(preview, ProcessRecord::Warehouse) {}

  protected:
    std::string procedureName() const override { return "ZestawDokMag_Rap"; }
    const report::Layout& layout() const override { return zestawDokMagLayout(); }
    bool hasOutlookRoute() const override { return true; }
    std::string outlookRecipient() override { return glo().EMAILADRESS; }
    // Reads back the global that customizeReport fills with kSubject, so the subject is right only
    // after that step.
    std::string outlookSubject() override { return glo().SUBJECT; }

    void readVariantParameters() override { readVariant(ZestawDokMagFields, v_); }

    void prepare() override {
        ContractorScope scope{v_.Kontrahent, v_.ZapytajOKontrahenta, v_.ZapytajOGrupe,
                              v_.IdKontrahenta, v_.IdGrupy};
        // The question may change the ids in scope. They are copied back into v_ before the query
        // takes its copy of the variant, so the statement selects by the same ids that the heading
        // text below describes.
        askContractorScope(scope);
        v_.IdKontrahenta = scope.idKontrahenta;
        v_.IdGrupy = scope.idGrupy;

        ZestawDokMagQuery q;
        q.variant = v_;
        q.launch = launchSelection("ANAL_SPRZ", "DOKMAG:", "a.");
        q.dataOd = glo().DATA_OD_LOC;
        q.dataDo = glo().DATA_DO_LOC;
        q.idMagazynu = glo().ID_MAGAZYNU;
        q.accessFilter = warehouseAccessFilter();
        sql_ = zestawDokMagSql(q);

        appendHeaderLabel("Firma:");
        appendHeaderValue(companyHeadingName());
        appendHeaderLabel("Zakres dat:");
        appendHeaderValue(glo().ZAKRESOPIS);
        appendHeaderLabel("Kontrahent:");
        appendHeaderValue(contractorScopeText(scope));
        appendHeaderLabel("Status dokumentów:");
        appendHeaderValue(v_.Status == 1   ? "Tylko dokumenty niefakturowane"
                          : v_.Status == 2 ? "Tylko dokumenty fakturowane"
                                           : "Wszystkie dokumenty");
        appendHeaderLabel("Sortowanie:");
        appendHeaderValue(v_.Sortowanie == 0 ? "Wg numeru dokumentu" : "Wg daty dokumentu");
        appendAccessNote();
        stopka_ = footerText();
        // Asked once here and kept, since customizeReport decides by it which controls to hide.
        purchaseValues_ = purchaseValuesAllowed();
    }

    void customizeReport(report::Report& r) override {
        shadeBoxes(r, {"BOX_NAGLOWEK", "BOX_PODSUMOWANIE"});
        if (!purchaseValues_) {
            // Hides the purchase value, the profit and the margin on both the lines and the
            // totals. setValues still fills these controls, so hiding is what keeps the figures
            // off the paper.
            for (const char* use :
                 {"R_Z_NETTO", "R_ZYSK", "R_ZYSKPR", "S_Z_NETTO", "S_ZYSK", "S_ZYSKPR"}) {
                r.control(use).hide();
            }
        }
        setHeaderBlocks(r);
        r.set("STOPKA", stopka_);
        r.set("REPORTRUNDATE", static_cast<std::int64_t>(today()));
        glo().SUBJECT = kSubject;
    }

    // Prints the headings, one POZYCJA band per row of the statement, then the totals. The sums
    // and the line number are local, so they start from 0 each time a record is processed.
    void processRecord() override {
        printBand("NAGLOWEKRAPORTUP");
        printBand("NAGLOWEK");
        Values s;
        std::int32_t lp = 0;
        {
            // Declared in its own block so that it goes out of scope after the last row is read
            // and before the totals band prints.
            vorrun::CloseSqlAtEnd closeSql;
            const bool open = vorrun::EXECSQL(sql_);
            if (!open) {
                stopOnFailure(vorrun::FILEERRORMSG());
            }
            // The test of open keeps the loop from reading rows of a statement that failed, should
            // stopOnFailure return. The totals then print as zeros.
            while (open && vorrun::nextRow(db::VAX())) {
                // The counter is raised before the call, so the first line is numbered 1.
                const Values line = printLine(db::VAX(), ++lp);
                s += line;
            }
        }
        report::Report& r = report();
        setValues(r, "S_", s);
        r.set("S_ZYSKPR", margin(s.zysk, s.r2Netto, s.zNetto));
        printBand("PODSUMOWANIE");
    }

  private:
    // Reads one row, prints it and returns its values, so that the totals add up exactly what was
    // printed, including a profit replaced below.
    Values printLine(const db::ResultChannel& row, std::int32_t lp) {
        Values v;
        v.netto = row.amount(Netto);
        v.brutto = row.amount(Brutto);
        v.rNetto = row.amount(RNetto);
        v.rBrutto = row.amount(RBrutto);
        v.r2Netto = row.amount(R2Netto);
        v.r2Brutto = row.amount(R2Brutto);
        v.zNetto = row.amount(ZNetto);
        v.zysk = row.amount(Zysk);
        // The signature is clipped first, so trailing blanks from the column do not spoil the
        // comparison. For "SU" with the switch on, profit becomes the net value from netto_r0: a
        // line with net 100 and profit 30 prints 100 and adds 100 to the total.
        if (clipped(row.value(Sygnatura)) == "SU" && v_.ZerujZyskUslug == 1) {
            v.zysk = v.netto;
        }
        report::Report& r = report();
        r.set("LP", static_cast<std::int64_t>(lp));
        r.set("DM_NUMER", temba::cutString(row.value(DmNumer), 30));
        r.set("DM_DATA", db::wholeValue(row.value(DmData)));
        r.set("DH_NUMER", temba::cutString(row.value(DhNumer), 30));
        r.set("DH_DATA", db::wholeValue(row.value(DhData)));
        setValues(r, "R_", v);
        r.set("R_ZYSKPR", margin(v.zysk, v.rNetto, v.zNetto));
        printBand("POZYCJA");
        return v;
    }

    // Builds each control name from the prefix and a fixed ending, so the layout must name its
    // line and total controls alike. "R_" with "R_NETTO" gives "R_R_NETTO", and "S_" with it gives
    // "S_R_NETTO". The margin is not set here, because the callers compute it.
    static void setValues(report::Report& r, const std::string& prefix, const Values& v) {
        r.set(prefix + "Z_NETTO", v.zNetto);
        r.set(prefix + "NETTO", v.netto);
        r.set(prefix + "BRUTTO", v.brutto);
        r.set(prefix + "R_NETTO", v.rNetto);
        r.set(prefix + "R_BRUTTO", v.rBrutto);
        r.set(prefix + "R2_NETTO", v.r2Netto);
        r.set(prefix + "R2_BRUTTO", v.r2Brutto);
        r.set(prefix + "ZYSK", v.zysk);
    }

    // readVariantParameters fills it; prepare then overwrites the two contractor ids with the
    // answers given.
    ZestawDokMagVariant v_;
    std::string sql_;
    std::string stopka_;
    bool purchaseValues_ = true;
};

}  // namespace

// The inner select first sums the document's lines, giving one row per id_dokumentu, so joining
// the heading does not repeat amounts. The types and trade documents are outer joined, so an issue
// without either still appears. The condition pieces bring their own leading " and ", which is why
// they can simply be strung together, and the order clause has to come last.
std::string zestawDokMagSql(const ZestawDokMagQuery& q) {
    const std::int32_t dataDo = q.dataDo == 0 ? kOpenEnd : q.dataDo;
    return "select a.numer, a.data, dh.numer, dh.data_wystawienia, z.netto_r0, z.brutto_r0, "
           "z.netto_r1, z.brutto_r1, z.netto_r2, z.brutto_r2, z.netto_z, z.zysk, tm.sygnatura "
           "from (select sum(wartosc_netto_r0) netto_r0, sum(wartosc_brutto_r0) brutto_r0, "
           "sum(wartosc_netto_r1) netto_r1, sum(wartosc_brutto_r1) brutto_r1, "
           "sum(wartosc_netto_r2) netto_r2, sum(wartosc_brutto_r2) brutto_r2, "
           "sum(isnull(wartosc_zakupu,0)) netto_z, sum(isnull(zysk,0)) zysk, id_dokumentu "
           "from ZESTAWIENIE_DOKUMENTOW_WYDANIA group by id_dokumentu) z, "
           "dokument_magazynowy a "
           "left outer join typ_dokumentu_magazynowego tm on a.id_typu=tm.id_typu "
           "left outer join dokument_handlowy dh on a.id_dokumentu_handlowego = "
           "dh.id_dokumentu_handlowego" +
           contractorSource(q.variant) +
           " where z.id_dokumentu = a.id_dok_magazynowego"
           " and   a.rozchod = 1"
           " and   a.data between " +
           std::to_string(q.dataOd) + " and " + std::to_string(dataDo) + sourceCondition(q) +
           typeCondition(q.variant) + contractorCondition(q.variant) + statusCondition(q.variant) +
           orderClause(q);
}

void ZestawDokMag_Rap(std::uint8_t preview) {
    ZestawDokMagRap(preview).run();
}

}  // namespace qv::analyses
