// The Vemor exchange file: field formats, the document line and the framing.

#include "registers_exports/plik_vemora.h"

#include <algorithm>
#include <utility>

#include "platform/runtime/files/text_codec.h"
#include "platform/runtime/values/dates.h"
#include "platform/runtime/values/text.h"

namespace qv::registers {

namespace {

// The limit kwotaVemora checks and the field width LiniaVemora::kwota lays out, so the two cannot
// drift apart.
constexpr int kSzerokoscKwoty = 12;

std::string cp1250(std::string_view utf8) {
    std::string bytes = files::utf8ToCp1250Lossy(utf8);
    for (char& c : bytes) {
        // The cast matters where char is signed: CP1250 letters above 0x7F would compare as
        // negative and be blanked too.
        if (static_cast<unsigned char>(c) < 0x20) {
            c = ' ';
        }
    }
    return bytes;
}

}  // namespace

std::string kwotaVemora(const Decimal& kwota) {
    std::string text = kwota.rounded(2).toString();
    // Checked before the padding, whose unsigned subtraction would wrap for a longer text.
    // 999999999.99 has 12 characters and fits; -999999999.99 has 13 and throws.
    if (text.size() > kSzerokoscKwoty) {
        throw KwotaZaSzeroka("Kwota " + text + " nie mieści się w polu pliku wymiany (" +
                             std::to_string(kSzerokoscKwoty) + " znaków).");
    }
    return std::string(kSzerokoscKwoty - text.size(), ' ') + text;
}

std::string dataVemora(std::int32_t dzien) {
    const auto date = dzien > 0 ? toCivilDate(dzien) : std::nullopt;
    if (!date) {
        return std::string(8, ' ');
    }
    // Digit by digit: three dates on every line of an export.
    std::string out(8, '0');
    const auto put = [&out](std::size_t end, int value) {
        // Digits are written backwards from the column before end, and the zeros already in out
        // serve as padding: month 3 with end 6 gives "03".
        for (std::size_t at = end; value > 0; value /= 10) {
            out[--at] = static_cast<char>('0' + value % 10);
        }
    };
    put(4, date->year % 10000);
    put(6, date->month);
    put(8, date->day);
    return out;
}

LiniaVemora::LiniaVemora() : bajty_(kDlugosc, ' ') {}

// Columns are 1-based and are used as given, so a field must start at column 1 or later and end by
// column 517.
void LiniaVemora::poloz(int kolumna, int szerokosc, std::string_view bytes, bool doPrawej) {
    const auto width = static_cast<std::size_t>(szerokosc);
    // A right-aligned value keeps its last bytes: the number 123456789 in 8 columns becomes
    // "23456789".
    if (bytes.size() > width) {
        bytes = doPrawej ? bytes.substr(bytes.size() - width) : bytes.substr(0, width);
    }
    const std::size_t start = static_cast<std::size_t>(kolumna - 1);
    // For column 10, width 8 and "42" right-aligned, start is 9 and the text begins at offset 15.
    // The whole width is blanked first, so a field laid twice keeps nothing of its earlier value.
    const std::size_t at = doPrawej ? start + width - bytes.size() : start;
    // In place: a line is laid out field by field, tens of thousands of times in an export.
    std::fill_n(bajty_.begin() + static_cast<std::ptrdiff_t>(start), width, ' ');
    std::copy(bytes.begin(), bytes.end(), bajty_.begin() + static_cast<std::ptrdiff_t>(at));
}

void LiniaVemora::tekst(int kolumna, int szerokosc, std::string_view utf8) {
    poloz(kolumna, szerokosc, cp1250(utf8), false);
}

void LiniaVemora::tekstDoPrawej(int kolumna, int szerokosc, std::string_view utf8) {
    poloz(kolumna, szerokosc, cp1250(utf8), true);
}

void LiniaVemora::kwota(int kolumna, const Decimal& wartosc) {
    poloz(kolumna, kSzerokoscKwoty, kwotaVemora(wartosc), false);
}

void LiniaVemora::data(int kolumna, std::int32_t dzien) {
    poloz(kolumna, 8, dataVemora(dzien), false);
}

void LiniaVemora::numer(int kolumna, long long numer) {
    poloz(kolumna, 8, std::to_string(numer), true);
}

PlikVemora::PlikVemora(std::filesystem::path cel) : plik_(std::move(cel)) {
    plik_.write("\r\n");
}

void PlikVemora::dopisz(const LiniaVemora& linia) {
    plik_.write(linia.bajty());
    plik_.write("\r\n");
    ++linii_;
}

// The order is fixed: the closing byte must be written and the stream closed before the file takes
// its final name.
void PlikVemora::zamknij() {
    dokoncz();
    commitExportFile(plik_.file());
}

void PlikVemora::dokoncz() {
    plik_.write("\xFF");
    plik_.close();
}

std::string nazwaPlikuVemora(std::string_view wpisana) {
    return inDocumentsFolder(clipped(wpisana));
}

}  // namespace qv::registers
