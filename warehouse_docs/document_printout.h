#pragma once
// The shared core of the warehouse document printouts (goods issue, goods receipt, packaging
// settlement, the collective forms). A printout derives from DocumentPrintout, which is a
// ReportProcedure that:
//
//   - takes one document of its view per timer tick and prints the whole document in it;
//   - hides its progress window while marked documents print in a batch;
//   - takes the document id as a trade document from the launch contexts the printout names
//     (every warehouse document of it, in id order), otherwise as a warehouse document;
//   - counts its progress against the positions of the documents;
//   - starts every document with empty totals, weight list, position queue (KOL) and long
//     text (DUZYTEKST);
//   - ends in the Outlook-route tail addressed to the contractor of the last document printed,
//     with that document's title as the subject and the attachment's name.
//
// Its helpers print the sections the printouts share: continuation lines, the advance
// invoices, the correction list, order numbers, the quantity list, the weight
// list, the serial codes, the VAT table and the classifier fields. The layout helpers
// open the layout the same way for each (background, margins, logo, footer) and convert it once
// per run for the fast printout.

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/report/report_procedure.h"
#include "platform/runtime/values/decimal.h"
#include "warehouse_docs/document_keys.h"

namespace qv::warehouse_docs {

// True when the launch context (KONTEKST, trailing blanks ignored) is exactly one of these.
bool launchContextIn(std::span<const std::string_view> contexts);

// The launch contexts from which the sales-side printouts take a trade document's id.
inline constexpr std::string_view kSalesTradeContexts[] = {"QD_FV_S", "QD_Paragon_S",
                                                           "QD_Rachunek_S", "QD_FV_W"};

// The fast printout (GLO:DRUKUJTEKSTOWO 1). Flavour A only turns size-17 fields into Courier
// New 16; flavour B sets every field: size 6 → Arial 7, 10 → Arial 10, 17 → Courier New 16,
// any other → Arial 8. Both hide every vertical rule, turn each visible box but `keptBox`
// into a rule along its top edge (`headingBox` also along its bottom edge) and hide every box,
// then hide the page footer's rule.
enum class FastFlavour { A, B };
struct FastConversion {
    FastFlavour flavour = FastFlavour::A;
    std::string keptBox;     // the box that is not turned into a rule (it is hidden too)
    std::string headingBox;  // the column-heading box
    std::string footerRule;
};
void convertForFastMode(report::Report& report, const FastConversion& conversion);

// An entry of the weight list WQ.
struct WeightEntry {
    std::int32_t LP_W = 0;
    std::string NUMER_W;  // identifier, up to 20 characters
    std::string NAZWA_W;  // name, up to 40 characters
    std::string JED_W;    // weight unit, up to 5 characters
    Decimal WAGA;
};

// The page footer of a document printout is left out on the tractor feed (paper source 8) and
// in a fast printout that keeps no graphics.
bool pageFooterHidden(const report::PrinterProperties& printer, bool fastMode,
                      std::uint8_t graphicsInFastMode);

class DocumentPrintout : public framework::ReportProcedure {
  protected:
    DocumentPrintout(std::uint8_t preview, double documentId,
                     std::span<const std::string_view> tradeContexts);

    int recordsPerTick() const override { return 1; }
    bool hidesProgressInGroupPrinting() const override { return true; }
    bool hasOutlookRoute() const override { return true; }
    std::string outlookRecipient() override;
    std::string outlookSubject() override;
    framework::TextModePrinter* textModePrinter() override;
    framework::ViewSpec viewSpec() const override;
    std::optional<long long> progressTotal() override;

    // The variant: the keys every document printout reads, once for all of them, then the
    // printout's own.
    template <class V, std::size_t N>
    void readDocumentVariant(const framework::VariantField<V> (&own)[N], V& values) {
        DocumentVariant& common = values;
        readVariant(kDocumentKeys, common);
        readVariant(own, values);
    }

    double documentId() const { return documentId_; }
    // The id names a trade document (the launch context is one of the printout's).
    bool tradeDocument() const { return tradeDocument_; }
    // The number of positions of the run's documents (the progress total).
    long long positionCount() const { return positionCount_; }

    // A new document: totals, lists, KOL and DUZYTEKST empty.
    void startDocument();
    // The document printed last, for the tail: its contractor and its title.
    void documentPrinted(double contractorId, const std::string& title);
    // The text-mode band parameters: headings pass 1 in the first flag, the rest 0.
    framework::TextBand heading() const { return {.width = textWidth_, .first = 1, .second = 0}; }
    framework::TextBand body() const { return {.width = textWidth_, .first = 0, .second = 0}; }
    void setTextWidth(int width) { textWidth_ = width; }
    // The text-mode parameters of the shared sections' bands, by their part in the section; a
    // printout whose text copy takes other flags says so here (headings as heading(), the rest
    // as body(), unless overridden).
    enum class Section {
        Body,           // rows and sums
        Heading,        // column headings of a section (VAT, quantities)
        Framed,         // the long text, the serial-code lines, the classifier fields
        VatGap,         // the empty line before the VAT table
        OrderLines,     // the order numbers with their empty lines and heading
        QuantityGap,    // the empty line before the quantity list
        SerialGap,      // the empty line before the serial codes' heading
        SerialHeading,  // that heading and the empty line after it
    };
    virtual framework::TextBand sectionBand(Section section) const;

    // A text in LINIAOPISU on a band of its own (ZAMOWIENIA or POZYCJA2).
    void printLine(std::string_view band, const std::string& text);
    void printLine(std::string_view band, const std::string& text, const framework::TextBand& as);
    // Lines 2.. (or all with `fromFirst`) of a text wrapped at the width, each on POZYCJA2.
    void printWrapped(const std::string& text, std::int32_t width, bool fromFirst);
    // A text wrapped at the width on POZYCJA2 lines, `field` showing the label beside the first
    // line only.
    void printLabelled(std::string_view field, std::string_view label, const std::string& text,
                       std::int32_t width, const framework::TextBand& as);
    // In the text copy, a rule under a position when the variant separates them and another
    // position follows.
    void ruleBetweenPositions(bool separated, bool more);
    // The identifier on a line of its own: the name's heading, column and description line start
    // where the identifier did, `w` wide, the identifier's heading under the name's; in the text
    // copy the location's caption goes and its line starts there too. The identifier's heading
    // is returned.
    report::ControlRef identifierUnderName(report::Report& r, std::int32_t w);
    // LINIAOPISU in bold italic underlined type (a section heading), then back to regular.
    void setHeadingType(bool on);

    // The sections after the positions.
    void printAdvanceInvoices(double tradeDocumentId);
    void printCorrectionList(const std::string& intro, double correctedId, double documentId);
    // `pairs`: two columns in every form (a blank second one alone); otherwise the columns
    // asked for only.
    // `keyColumn`: the positions' column the id names (a trade document's for the collective
    // forms).
    void printOrderNumbers(std::uint8_t drukujSpecZamKli, double documentId, bool pairs = true,
                           std::string_view keyColumn = "pdm.id_dok_magazynowego");
    // `condition`: the positions' condition of the printout (even empty) between the document
    // and the grouping; nothing: the document alone.
    void printQuantityList(double documentId,
                           const std::optional<std::string>& condition = std::nullopt,
                           std::string_view keyColumn = "p.id_dok_magazynowego");
    // The weight list and its total; `caption` opens the total's text; totals of 0 (or, with
    // `positiveOnly`, not above 0) are left out.
    void printWeights(std::uint8_t drukujWage, std::string_view caption, bool positiveOnly);
    void printSerialCodes(std::string_view heading);
    // The VAT table from a statement returning (code, net, VAT) rows. False when the statement
    // failed and the user stopped the run is not asked (the run has ended then).
    void printVatTable(const std::string& sql);
    void printClassifiers(double documentId, const std::string& mask,
                          std::string_view kind = "Dokument_magazynowy",
                          std::string_view keyColumn = "id_dok_magazynowego");

    // The weight of a position into the list and its unit's total.
    void addWeight(std::int32_t lp, const std::string& identifier, const std::string& name,
                   const std::string& unit, const Decimal& weight);
    // A position into KOL.
    void addKol(double positionId, const std::string& name, const std::string& identifier);

    // Layout opening shared by the printouts.
    // Margins in millimetres: the page's top and left offsets.
    void setMargins(report::Report& report, std::int32_t topMm, std::int32_t leftMm);
    // The company's logo in the picture control, at its natural size × 5208 ÷ 6667, when the
    // variant's logo key is not blank.
    void showLogo(report::Report& report, std::string_view logoKey, std::string_view image);
    // The page footer goes on the tractor feed, and in fast mode without graphics.
    bool footerHidden(const report::Report& report) const;
    // Fast mode, once per run.
    void convertOnce(report::Report& report, const FastConversion& conversion);
    bool fastMode() const;

  private:
    double documentId_;
    bool tradeDocument_;
    long long positionCount_ = 0;
    int textWidth_ = 100;
    bool converted_ = false;
    double lastContractor_ = 0;
    std::string lastTitle_;
    std::vector<WeightEntry> weights_;
    std::map<std::string, Decimal> weightTotals_;  // "t", "kg", "dkg", "g"
};

}  // namespace qv::warehouse_docs
