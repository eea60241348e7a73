// The factoring export's window and the Polish-letter replacement its texts go through. The
// window proposes the client number, today's date and the next delivery numbers of the date's
// year, keeps the output folder in WIN.INI and hands the rest to the generation.

#include "registers_exports/eksport_do_hellera.h"

#include <array>
#include <cstdlib>
#include <optional>
#include <utility>

#include "framework/window_shape.h"
#include "platform/db/connection.h"
#include "platform/runtime/files/win_ini.h"
#include "platform/runtime/values/dates.h"
#include "platform/runtime/values/picture.h"
#include "platform/runtime/values/text.h"
#include "platform/runtime/windows/screen.h"
#include "platform/temba/globals.h"
#include "platform/temba/request.h"
#include "platform/vorrun/messages.h"
#include "platform/vorrun/pickers.h"
#include "registers_exports/eksport_do_hellera_generacja.h"
#include "registers_exports/export_file.h"

namespace qv::registers {
namespace {

using temba::Level;
using win::Kind;

constexpr std::string_view kTytul = "Eksport do Handlowego-Hellera SA";
constexpr std::string_view kSekcja = "Ostrevin";
constexpr std::string_view kKlucz = "KatalogGeneracjiPolecen";
constexpr const char* kObrazekDaty = "@d17";
constexpr const char* kObrazekNumeru = "@n03";

std::string dataTekst(std::int32_t dzien) {
    return formatPicture(static_cast<std::int64_t>(dzien), kObrazekDaty);
}

std::string numerTekst(int numer) {
    return formatPicture(static_cast<std::int64_t>(numer), kObrazekNumeru);
}

// A typed date as a day number; nothing for a blank text or one that is no date.
std::optional<std::int32_t> wpisanaData(std::string_view text) {
    const auto dzien = tryDeformatPicture(clipped(text), kObrazekDaty);
    if (!dzien) {
        return std::nullopt;
    }
    const long long n = std::atoll(dzien->c_str());
    if (n <= 0 || !toCivilDate(static_cast<std::int32_t>(n))) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(n);
}

// A typed whole number within [od, do]; nothing otherwise.
std::optional<int> wpisanyNumer(std::string_view text, int od, int doN) {
    std::string plain;
    for (char c : text) {
        if (c != ' ') {
            plain += c;
        }
    }
    if (plain.empty() || plain.size() > 9 ||
        plain.find_first_not_of("0123456789") != std::string::npos) {
        return std::nullopt;
    }
    const int n = std::atoi(plain.c_str());
    if (n < od || n > doN) {
        return std::nullopt;
    }
    return n;
}

class OknoHellera final : public framework::WindowShape {
  public:
    OknoHellera() : WindowShape("EksportDoHellera", std::string(kTytul)) { buduj(); }

  protected:
    Level LoadWindow() override {
        win::Window& w = form();
        dataOperacji_ = today();
        w.setValue(klient_, numerTekst(49));
        w.setValue(data_, dataTekst(dataOperacji_));
        std::string katalog;
        try {
            katalog = files::winIni().read(kSekcja, kKlucz, "");
        } catch (const std::exception&) {
            // An unreadable WIN.INI proposes no folder.
        }
        w.setValue(katalog_, katalog);
        numeracja();
        return Level::Benign;
    }

  public:
    Level TakeAccepted() override {
        const Level level = WindowShape::TakeAccepted();
        if (level != Level::Benign) {
            return level;
        }
        const int field = event().field;
        if (field == data_) {
            wpisanoDate();
        } else if (field == kalendarz_) {
            kalendarz();
        } else if (field == folder_) {
            wybierzKatalog();
        } else if (field == generuj_) {
            generuj();
        }
        return Level::Benign;
    }

  private:
    void buduj() {
        win::Window& w = form();
        w.add(Kind::Image, "?Logo", "heller.jpg");
        w.add(Kind::String, "?Naglowek", std::string(kTytul));
        w.add(Kind::Prompt, "?NRWHELLERZE:Prompt", "Nr klienta w Handlowym-Hellerze");
        klient_ = w.add(Kind::Entry, "?NRWHELLERZE");
        w.control(klient_).picture = kObrazekNumeru;
        w.add(Kind::Prompt, "?DATAOPERACJI:Prompt", "Data operacji:");
        data_ = w.add(Kind::Entry, "?DATAOPERACJI");
        w.control(data_).picture = kObrazekDaty;
        kalendarz_ = w.add(Kind::Button, "?Kalendarz", "Kalendarz.ico");
        w.add(Kind::Prompt, "?NRDORECZENIAPLUS:Prompt", "Nr doręczenia dla dokumentów dodatnich");
        plus_ = w.add(Kind::Entry, "?NRDORECZENIAPLUS");
        w.control(plus_).picture = kObrazekNumeru;
        w.add(Kind::Prompt, "?NRDORECZENIAMINUS:Prompt", "Nr doręczenia dla dokumentów ujemnych");
        minus_ = w.add(Kind::Entry, "?NRDORECZENIAMINUS");
        w.control(minus_).picture = kObrazekNumeru;
        w.add(Kind::Prompt, "?KATALOG:Prompt", "Katalog wygenerowanych plików ");
        katalog_ = w.add(Kind::Entry, "?KATALOG");
        w.control(katalog_).picture = "@s250";
        folder_ = w.add(Kind::Button, "?Folder", "Folder.ico");
        w.add(Kind::String, "?Generuj:Klawisz", "F10");
        generuj_ = w.add(Kind::Button, "?Generuj", "Generuj pliki");
        w.control(generuj_).keyCode = win::key::F10;
        w.control(generuj_).isDefault = true;
        w.add(Kind::String, "?Zamknij:Klawisz", "Esc");
        cancelButton = w.add(Kind::Button, "?Zamknij", "Zamknij");
        w.control(cancelButton).keyCode = win::key::Esc;
    }

    // The proposals of both kinds for the year of the operation date.
    void numeracja() {
        const int rok = toCivilDate(dataOperacji_)->year;
        const std::int32_t firma = temba::glo().ID_FIRMY;
        int plus = 1, minus = 1;
        try {
            plus = heller::nastepnyNumerDoreczenia(firma, heller::kRodzajDodatnich, rok);
            minus = heller::nastepnyNumerDoreczenia(firma, heller::kRodzajUjemnych, rok);
        } catch (const db::Error& e) {
            showStop(e.what());
        }
        form().setValue(plus_, numerTekst(plus));
        form().setValue(minus_, numerTekst(minus));
    }

    void nowaData(std::int32_t dzien) {
        form().setValue(data_, dataTekst(dzien));
        if (dzien != dataOperacji_) {
            dataOperacji_ = dzien;
            numeracja();
        }
    }

    void wpisanoDate() {
        const auto dzien = wpisanaData(form().value(data_));
        if (!dzien) {
            vorrun::MSG_OSTRZEZENIE("Niepoprawna data.");
            form().setValue(data_, dataTekst(dataOperacji_));
            form().select(data_);
            return;
        }
        nowaData(*dzien);
    }

    void kalendarz() {
        const win::Control& przycisk = form().control(kalendarz_);
        nowaData(vorrun::KALENDARZ(przycisk.x + przycisk.width, przycisk.y, dataOperacji_));
    }

    void wybierzKatalog() {
        win::FileDialog dialog{"Wybierz katalog, gdzie zostaną zapisane pliki",
                               form().value(katalog_), "", false, true};
        if (auto wybrany = win::fileDialog(dialog)) {
            form().setValue(katalog_, *wybrany);
        }
    }

    std::optional<int> numer(int field, int od) {
        const auto n = wpisanyNumer(form().value(field), od, heller::kOstatniNumer);
        if (!n) {
            vorrun::MSG_OSTRZEZENIE("Wprowadź liczbę całkowitą od " + std::to_string(od) +
                                    " do 999.");
            form().select(field);
        }
        return n;
    }

    // A delivery number: above the year's stored last number, which is read again now. A kind
    // whose three-digit numbering is used up gives 1000 whatever the field shows; the
    // generation refuses it when that kind has a file to write.
    std::optional<int> numerDoreczenia(int field, int rodzaj) {
        const int rok = toCivilDate(dataOperacji_)->year;
        const int nastepny = heller::nastepnyNumerDoreczenia(temba::glo().ID_FIRMY, rodzaj, rok);
        if (nastepny > heller::kOstatniNumer) {
            return nastepny;
        }
        const auto n = wpisanyNumer(form().value(field), 1, heller::kOstatniNumer);
        if (n && *n < nastepny) {
            vorrun::MSG_OSTRZEZENIE("Nr doręczenia " + numerTekst(*n) +
                                    " został już wykorzystany w roku " + std::to_string(rok) +
                                    ". Wprowadź liczbę całkowitą od " + std::to_string(nastepny) +
                                    " do 999.");
            form().select(field);
            return std::nullopt;
        }
        return numer(field, nastepny);
    }

    void generuj() {
        const std::string katalog = clipped(form().value(katalog_));
        if (katalog.empty()) {
            vorrun::MSG_OSTRZEZENIE("Proszę wprowadzić katalog generacji plików!");
            form().select(katalog_);
            return;
        }
        heller::ZlecenieHellera z;
        const auto klient = numer(klient_, 0);
        if (!klient) {
            return;
        }
        std::optional<int> plus, minus;
        try {
            plus = numerDoreczenia(plus_, heller::kRodzajDodatnich);
            minus = plus ? numerDoreczenia(minus_, heller::kRodzajUjemnych) : std::nullopt;
        } catch (const db::Error& e) {
            showStop(e.what());
            return;
        }
        if (!plus || !minus) {
            return;
        }
        try {
            files::winIni().write(kSekcja, kKlucz, katalog);
        } catch (const std::exception& e) {
            vorrun::MSG_OSTRZEZENIE(e.what());
        }
        z.klient = *klient;
        z.numerDodatnich = *plus;
        z.numerUjemnych = *minus;
        z.dataOperacji = dataOperacji_;
        z.katalog = katalog;
        const heller::WynikGeneracji wynik = heller::generujPlikiHellera(z);
        if (wynik.wynik == heller::Wynik::Zapisano) {
            vorrun::MSG_INFORMACJA(wynik.podsumowanie);
            SetResponse(temba::RequestCompleted);
        } else if (wynik.wynik == heller::Wynik::NumerZajety) {
            numeracja();
        }
    }

    std::int32_t dataOperacji_ = 0;
    int klient_ = 0, data_ = 0, kalendarz_ = 0, plus_ = 0, minus_ = 0, katalog_ = 0;
    int folder_ = 0, generuj_ = 0;
};

// The 18 Polish letters in UTF-8 and their Latin bases.
constexpr std::array<std::pair<std::string_view, char>, 18> kPolskieLitery = {{
    {"ą", 'a'},
    {"ć", 'c'},
    {"ę", 'e'},
    {"ł", 'l'},
    {"ń", 'n'},
    {"ó", 'o'},
    {"ś", 's'},
    {"ź", 'z'},
    {"ż", 'z'},
    {"Ą", 'A'},
    {"Ć", 'C'},
    {"Ę", 'E'},
    {"Ł", 'L'},
    {"Ń", 'N'},
    {"Ó", 'O'},
    {"Ś", 'S'},
    {"Ź", 'Z'},
    {"Ż", 'Z'},
}};

}  // namespace

void EKSPORTDOHELLERA() {
    OknoHellera okno;
    okno.Run();
}

std::string ELIMINACJAPOLSKICHLITER(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == 0xC3 || c == 0xC4 || c == 0xC5) {
            const std::string_view para = text.substr(i, 2);
            bool zamieniona = false;
            for (const auto& [litera, baza] : kPolskieLitery) {
                if (para == litera) {
                    out += baza;
                    zamieniona = true;
                    break;
                }
            }
            if (zamieniona) {
                ++i;
                continue;
            }
        }
        out += static_cast<char>(c);
    }
    return out;
}

}  // namespace qv::registers
