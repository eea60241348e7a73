#include "framework/report/texprin_printer.h"

#include "app/output_state.h"
#include "framework/report/report_devices.h"
#include "platform/runtime/values/text.h"
#include "platform/siblings/texprin.h"

namespace qv::framework {

namespace {

// The text goes where the run's pages would: the report devices in place; an e-mailed text is
// attached under the report's attachment name.
siblings::TextOutput textOutput() {
    const ReportDevices& devices = reportDevices();
    siblings::TextOutput output{devices.previewer, devices.printer, devices.printerName};
    const std::string name = app::outputState().NazwaPlikuRaportu.str();
    if (name.find_first_not_of(' ') != std::string::npos) {
        output.attachmentName = clipped(name);
    }
    return output;
}

class TexprinPrinter final : public TextModePrinter {
  public:
    int INICJUJRAPORTTXT() override { return siblings::INICJUJRAPORTTXT(); }
    void ANALIZUJRAPORTTXT(const report::BandRef& band, int width, std::int32_t height,
                           std::optional<std::uint8_t> first, std::optional<std::uint8_t> second,
                           std::optional<std::uint8_t> third,
                           std::optional<std::uint8_t> fourth) override {
        siblings::ANALIZUJRAPORTTXT(band, width, height, first, second, third, fourth);
    }
    void LINIARAPORTUTXT() override { siblings::LINIARAPORTUTXT(); }
    int VIEWRAPORTTXT(int& mode) override {
        std::int32_t held = mode;
        const std::int32_t answer = siblings::VIEWRAPORTTXT(held, textOutput());
        mode = held;
        return answer;
    }
    void DRUKUJRAPORTTXT(std::string_view subject, int mode, std::string_view address) override {
        siblings::DRUKUJRAPORTTXT(subject, mode, address, textOutput());
    }
};

}  // namespace

TextModePrinter& texprinPrinter() {
    static TexprinPrinter printer;
    return printer;
}

}  // namespace qv::framework
