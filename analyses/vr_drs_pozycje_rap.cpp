// The sales-buffer reports on the analysis shape: the view yields the logged-in user's row.
// Before the progress window the run reads the scope line (the read-out's label or the list's
// scope note), the company, the count of lines and the total; opening the report prints the
// title and the heading box; the user's row prints every line and the total band.

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "analyses/analysis_shape.h"
#include "analyses/vr_drs_pozycje.h"
#include "platform/db/result_channel.h"
#include "platform/runtime/values/dates.h"
#include "platform/runtime/values/decimal.h"
#include "platform/runtime/values/text.h"
#include "platform/temba/fixed_text.h"
#include "platform/temba/globals.h"
#include "platform/temba/request.h"
#include "platform/vorrun/free_sql.h"

namespace qv::analyses {
namespace {

// The picture of a whole-number column whose value is no number.
constexpr std::string_view kAsText = "@s10";

report::FieldValue wholeNumber(std::string_view text) {
    const std::string_view digits = clippedView(text);
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty()) {
        return std::string();
    }
    if (error != std::errc() || end != digits.data() + digits.size()) {
        return std::string(digits);
    }
    return value;
}

class BufferReportRun final : public AnalysisReport {
  public:
    BufferReportRun(BufferMember member, std::uint8_t preview, double documentId)
        : AnalysisReport(preview, ProcessRecord::User),
          member_(member),
          report_(bufferReport(member)) {
        selection_.readOut = documentId;
    }

  protected:
    std::string procedureName() const override { return std::string(report_.procedure); }
    const report::Layout& layout() const override { return bufferLayout(member_); }

    void prepare() override {
        const temba::PARAMETRYRPORTUG& params = temba::parametryRaportu();
        selection_.filtr = params.FILTR.str();
        selection_.filtrSql = params.FILTRSQL.str();
        selection_.order = params.ORDER.str();
        statements_ = report_.statements(selection_);
        if (report_.scope == BufferScope::ReadOut) {
            scope_ = temba::cutString(headingName(readOutLabelSql(selection_.readOut)), 255);
        } else {
            scope_ = listScopeNote(listReadOutCondition(selection_, member_ == BufferMember::Rap4));
        }
        count_ = db::wholeValue(headingName(statements_.count));
        if (report_.totalBand) {
            suma_ = db::amountValue(headingName(statements_.total), 2);
        }
        nfirmy_ = temba::cutString(companyHeadingName(), 50);
        stopka_ = temba::cutString(footerText(), 100);
    }

    std::optional<long long> progressTotal() override { return count_; }

    void customizeReport(report::Report& r) override {
        shadeBoxes(r, {"BOX1", "BOX2"});
        r.set("DATAWYDRUKU", static_cast<std::int64_t>(today()));
        r.set(report_.scope == BufferScope::ReadOut ? "CECRINFO" : "CFILTRINFO", scope_);
        r.set("NFIRMY", nfirmy_);
        r.set("STOPKA", stopka_);
        r.set("SUMA", suma_);
        r.set("CPCSPGOFPGSTR", std::string());
        printBand("NAGLOWEKRAPORTUP");
        printBand("INFORMACJANAGLOWKOWA");
    }

    void processRecord() override {
        vorrun::CloseSqlAtEnd closeSql;
        if (!vorrun::EXECSQL(statements_.lines)) {
            stopOnFailure(vorrun::FILEERRORMSG());
            return;
        }
        report::Report& r = report();
        db::ResultChannel& row = db::VAX();
        while (vorrun::nextRow(row)) {
            printRow(r, row);
        }
        if (vorrun::ERRORCODE() == vorrun::kFileSystemError) {
            stopOnFailure(vorrun::FILEERRORMSG());
            return;
        }
        if (report_.totalBand) {
            printBand("PODSUMOWANIE");
        }
    }

  private:
    // Columns 1 to 6 of the select list. A whole number that is not one (a PLU kept as
    // text) prints as it stands, an empty one (a line without its article) blank; an empty
    // amount (an average of nothing) prints 0.
    void printRow(report::Report& r, const db::ResultChannel& row) {
        for (std::size_t i = 0; i < report_.columns.size(); ++i) {
            const BufferColumn& column = report_.columns[i];
            const std::string use = "KOLUMNA" + std::to_string(i + 1);
            const std::string text = row.value(i);
            if (column.places < 0) {
                r.set(use, text);
            } else if (column.places == 0) {
                // A number picture shows an empty value as 0.
                const report::FieldValue value = wholeNumber(text);
                r.control(use).setPicture(std::holds_alternative<std::string>(value)
                                              ? std::string(kAsText)
                                              : std::string(column.picture));
                r.set(use, value);
            } else {
                r.set(use, db::amountValue(text, column.places));
            }
        }
        printBand("POZYCJA");
    }

    BufferMember member_;
    const BufferReport& report_;
    BufferSelection selection_;
    BufferStatements statements_;
    std::string scope_;
    long long count_ = 0;
    Decimal suma_;
    std::string nfirmy_;
    std::string stopka_;
};

void runBufferReport(BufferMember member, std::uint8_t preview, double documentId) {
    BufferReportRun(member, preview, documentId).run();
}

}  // namespace

void VR_drs_pozycje_Rap1(std::uint8_t preview, double documentId) {
    (void)documentId;
    runBufferReport(BufferMember::Rap1, preview, 0);
}

void VR_drs_pozycje_Rap2(std::uint8_t preview, double documentId) {
    runBufferReport(BufferMember::Rap2, preview, documentId);
}

void VR_drs_pozycje_Rap3(std::uint8_t preview, double documentId) {
    runBufferReport(BufferMember::Rap3, preview, documentId);
}

void VR_drs_pozycje_Rap4(std::uint8_t preview, double documentId) {
    (void)documentId;
    runBufferReport(BufferMember::Rap4, preview, 0);
}

}  // namespace qv::analyses
