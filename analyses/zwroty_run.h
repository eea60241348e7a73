#pragma once
// What the runs of the two statements of returns share: the current warehouse's row drives
// one pass; the variant's identifier and services, the articles of the launch, the access
// filter with its note, the company's and warehouse's names and the footer make the statement
// and the heading; the purchase price, value and total hide without the right to see them. The
// e-mail carries no recipient and no subject, and the run leaves the e-mail globals as it
// found them.

#include <optional>
#include <string>

#include "analyses/analysis_shape.h"
#include "analyses/zwroty.h"
#include "platform/temba/globals.h"

namespace qv::analyses {

// The e-mail globals as a run found them, put back however it ends: the statements' messages
// go to no one and have no subject, and leave the caller's recipient and subject alone.
class MailGlobalsKept {
  public:
    MailGlobalsKept() : recipient_(temba::glo().EMAILADRESS), subject_(temba::glo().SUBJECT) {}
    ~MailGlobalsKept() {
        temba::glo().EMAILADRESS = recipient_;
        temba::glo().SUBJECT = subject_;
    }
    MailGlobalsKept(const MailGlobalsKept&) = delete;
    MailGlobalsKept& operator=(const MailGlobalsKept&) = delete;

  private:
    decltype(temba::GLO::EMAILADRESS) recipient_;
    decltype(temba::GLO::SUBJECT) subject_;
};

class ZwrotyReport : public AnalysisReport {
  public:
    explicit ZwrotyReport(std::uint8_t preview)
        : AnalysisReport(preview, ProcessRecord::Warehouse) {}

  protected:
    using Statement = std::string (*)(const ZwrotyQuery&);

    bool hasOutlookRoute() const override { return true; }
    // The message goes to no one and has no subject.
    std::string outlookRecipient() override { return {}; }
    std::string outlookSubject() override { return {}; }

    // The statement of the range from dataOd to dataDo (0 = an open end), the access note and
    // the heading's names; keeps the e-mail globals from here to the end of the run.
    void prepareStatement(std::int32_t dataOd, std::int32_t dataDo, Statement statement);
    // The heading's fields, the shading of the headings' and total's boxes, and the purchase
    // columns hidden without the right.
    void setHeading(report::Report& r, const std::string& zakresOpis);

    ZwrotyVariant v_;
    std::string sql_;
    std::int64_t lp_ = 0;

  private:
    std::optional<MailGlobalsKept> keptMailGlobals_;
    std::string uwagi_;
    std::string nfirmy_;
    std::string nmagazynu_;
    std::string stopka_;
};

}  // namespace qv::analyses
