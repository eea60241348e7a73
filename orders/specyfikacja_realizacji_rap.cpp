// The order fulfilment specification: the core with its row and layout, the column captions
// again before every position of another order than the one before (two orders of one number
// in the warehouse), and per position two lists of serial codes, those delivered and those
// still to deliver.

#include <cstdint>
#include <optional>
#include <string>

#include "framework/printout/serial_codes.h"
#include "orders/order_printout.h"
#include "orders/orders.h"
#include "orders/specyfikacja_realizacji_layout.h"
#include "platform/runtime/values/text.h"

namespace qv::orders {
namespace {

constexpr std::string_view kCaption = "STRING54";

// A list of one position's codes: the condition that picks them and the caption above them.
struct CodeList {
    std::string_view condition;
    std::string_view caption;
};
constexpr CodeList kDelivered{"and k.id_pozycji_dok_mag>0 ", "Egzemplarze dostarczone"};
constexpr CodeList kToDeliver{"and k.id_pozycji_dok_mag is null ",
                              "Egzemplarze pozostałe do dostarczenia"};

class SpecyfikacjaRealizacji : public OrderPrintout {
  public:
    explicit SpecyfikacjaRealizacji(std::uint8_t preview)
        : OrderPrintout(preview, kSpecyfikacjaRealizacji, specyfikacjaRealizacjiLayout()) {}

  protected:
    bool captionsBefore(const OrderPosition& position, const OrderPosition* previous) override {
        return previous == nullptr || position.orderId != previous->orderId;
    }
    void serialCodes() override;

  private:
    void printZamowienia() { printPlain("ZAMOWIENIA", 1, 0); }
    void heading();
    void boldItalicCaption();
};

// The specification's heading: an empty line (the caption hidden), then the caption.
void SpecyfikacjaRealizacji::heading() {
    auto& r = report();
    r.control(kCaption).hide();
    printZamowienia();
    r.control(kCaption).unhide();
    r.set(kCaption, std::string(kind().serialCodesHeading));
    printZamowienia();
}

void SpecyfikacjaRealizacji::boldItalicCaption() {
    report::ControlRef caption = report().control(kCaption);
    report::Font font = caption.font();
    font.bold = true;
    font.italic = true;
    caption.setFont(font);
}

// For each position printed, numbered by its place among them: its line in
// KODY_EGZEMPLARZOWE before its first list, then each list that has codes under its caption.
// Nothing prints for a position without codes, and no heading without any codes at all.
void SpecyfikacjaRealizacji::serialCodes() {
    auto& r = report();
    const framework::SerialCodePrint druk = serialCodePrint();
    framework::hideSerialIndexColumn(r, options().INDEKS);
    bool headed = false;
    std::int64_t number = 0;
    for (const auto& entry : kol()) {
        ++number;
        bool entryPrinted = false;
        for (const CodeList& list : {kDelivered, kToDeliver}) {
            const std::optional<std::string> codes =
                framework::serialCodesText(framework::serialCodesSql(
                    "id_POZYCJI_zamowienia", entry.idPozDokMag, list.condition));
            if (!codes || clipped(*codes).empty()) {
                continue;
            }
            if (!headed) {
                headed = true;
                heading();
            }
            if (!entryPrinted) {
                entryPrinted = true;
                framework::printSerialEntryLine(druk, entry, "LP", number);
                boldItalicCaption();
            }
            r.set(kCaption, std::string(list.caption));
            printZamowienia();
            framework::printSerialCodes(druk, *codes);
        }
    }
}

}  // namespace

void Specyfikacja_realizacji_rap(std::uint8_t preview) {
    SpecyfikacjaRealizacji(preview).run();
}

}  // namespace qv::orders
