// The transfer form on the report-procedure shape: the view yields the one document; its body
// fills both parties, the accounts (one digit to a box when asked), the amount and the title,
// and prints the form twice, the second copy with the other coupon caption.

#include <cctype>
#include <cmath>

#include "finance/finance_report.h"
#include "finance/przelew.h"
#include "framework/printout/layout_kit.h"
#include "framework/printout/printout_lookups.h"
#include "framework/printout_texts.h"
#include "platform/db/result_channel.h"
#include "platform/runtime/report/report.h"
#include "platform/runtime/values/picture.h"
#include "platform/temba/contractor_buffers.h"
#include "platform/temba/fixed_text.h"
#include "platform/temba/globals.h"
#include "platform/temba/record_buffers.h"
#include "platform/temba/request.h"
#include "platform/vorrun/free_sql.h"
#include "platform/vorrun/messages.h"
#include "platform/vorrun/money.h"

namespace qv::finance {
namespace {

using temba::glo;

// Characters that fit on a name line or the first title line; it matches the "@s59" pictures in
// the layout.
constexpr std::size_t kNameLine = 59;
constexpr std::int32_t kCopyHeight = 1040;  // the form's height, tenths of a millimetre

// One party of the form.
struct Party {
    std::string nazwa;
    std::string adres;
    std::string adres1;
    std::string numer;  // account number
    std::string lk;     // its check digits
    std::string bank;
};

// Characters from..to (counted from 1) of a UTF-8 text.
std::string characters(std::string_view text, std::size_t from, std::size_t to) {
    // Counts characters and not bytes, so Polish letters are neither split nor counted twice.
    // Positions past the end simply add nothing.
    std::string out;
    std::size_t index = 0;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t length = 1;
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte tells how many bytes the character has. For "Łódź" and the range 1 to 2,
        // the two-byte Ł and the two-byte ó are taken, four bytes in all.
        if (lead >= 0xF0) {
            length = 4;
        } else if (lead >= 0xE0) {
            length = 3;
        } else if (lead >= 0xC0) {
            length = 2;
        }
        ++index;
        if (index >= from && index <= to) {
            out.append(text.substr(i, length));
        }
        i += length;
    }
    return out;
}

// Prints one document as two copies of the same band. The variant and the type have to be read
// before processRecord(), which fills the fields once, then places and prints the band twice,
// moving the controls in between.
class PrzelewRap final : public FinanceReport {
  public:
    PrzelewRap(std::uint8_t preview, double document)
        : FinanceReport(preview), document_(document) {}

  protected:
    std::string procedureName() const override { return "Przelew_Rap"; }
    const report::Layout& layout() const override { return przelewLayout(); }
    framework::ViewSpec viewSpec() const override {
        return {"DOKUMENT_FINANSOWY", "ID_DOKUMENTU_FINANSOWEGO",
                "ID_DOKUMENTU_FINANSOWEGO = " + db::sqlNumber(document_)};
    }
    bool hasOutlookRoute() const override { return true; }
    bool hidesProgressInGroupPrinting() const override { return true; }
    std::string outlookSubject() override { return glo().SUBJECT; }

    void readVariantParameters() override {
        PrzelewVariant v;
        readVariant(PrzelewFields, v);
        // The switches are on at exactly 1. IBAN is kept as the number it is, because it goes on
        // to FormatujNumerRachunku unchanged.
        naOryginale_ = v.DrukujNaOryginale == 1;
        iban_ = v.IBAN;
        marginesGorny_ = v.MarginesGorny;
        marginesBoczny_ = v.MarginesBoczny;
        znakiWypelnienia_ = v.ZnakiWypelnienia == 1;
        wKratkach_ = v.RachunkiwKratkach == 1;
        odstep_ = v.OdstepOdcinkow;
        kontoZlec_ = v.DrukujKontoZlec == 1;
    }

    void prepare() override {
        // The type comes from the shared report parameters, where the caller left it, and decides
        // in processRecord() which party is credited.
        typ_ = clipped(temba::parametryRaportu().ID_STRING.str());
        glo().EMAILADRESS.clear();
    }

    void customizeReport(report::Report& r) override {
        // The margins are in millimetres and the layout in tenths, hence the factor of 10: margins
        // of 5 at the side and 10 at the top put the body at 50, 100 and leave a height of 2870.
        r.setBody({marginesBoczny_ * 10, marginesGorny_ * 10, 2000, 2970 - marginesGorny_ * 10});
        for (const std::string& use : drawingControls()) {
            // Preprinted paper already carries the frames and captions, so the drawing is hidden
            // and just the data is printed.
            if (naOryginale_) {
                r.control(use).hide();
            }
        }
        const std::string numer = field("NUMER");
        glo().SUBJECT = temba::cutString(numer, 49);
        setDocumentTitle(clipped(numer).empty() ? std::string("Przelew_Rap") : numer,
                         clipped(numer).empty() ? std::string("Przelew_Rap") : numer);
    }

    void processRecord() override {
        report::Report& r = report();
        // For "PW" and "BW" the money leaves the company, so the document's payer is the credited
        // side and the company the debited one. For other types the two change places.
        const bool wychodzacy = typ_ == "PW" || typ_ == "BW";
        // Set before payer() and company() are called, since both choose the address by this date.
        data_ = db::wholeValue(field("DATA"));
        Party platnik = payer();
        Party firma = company();
        const Party& dobro = wychodzacy ? platnik : firma;
        const Party& ciezar = wychodzacy ? firma : platnik;
        // The two ids go along only when the company is credited and the payer is of kind "k";
        // otherwise both are 0. idB depends on idA, so the account id is not sent without the
        // payer's.
        const std::int32_t idA =
            !wychodzacy && clipped(field("TYP_PLATNIKA")) == "k"
                ? static_cast<std::int32_t>(db::wholeValue(field("ID_PLATNIKA")))
                : 0;
        const std::int32_t idB =
            idA != 0 ? static_cast<std::int32_t>(db::wholeValue(field("ID_RACHUNKU_KASY"))) : 0;
        const std::string numerDobro =
            framework::FormatujNumerRachunku(dobro.lk, dobro.numer, iban_, 0, idA, idB);
        r.set("NUMER_DOBRO", numerDobro);
        r.set("NUMER_DOBRO_X", numerDobro);
        const Decimal kwota = db::amountValue(field("KWOTA"));
        bool ciezarKonto = true;
        std::string numerCiezar;
        // With this switch on, an incoming document shows the amount in words on the line that
        // otherwise holds the debited account. ciezarKonto records that the line holds no account,
        // so it is not split into boxes further down.
        if (!wychodzacy && kontoZlec_) {
            numerCiezar = vorrun::SLOWNIEKROTKO(kwota.toDouble());
            ciezarKonto = false;
        } else {
            numerCiezar = framework::FormatujNumerRachunku(ciezar.lk, ciezar.numer, iban_, 0);
        }
        r.set("NUMER_CIEZAR", numerCiezar);
        r.set("NUMER_CIEZAR_X", numerCiezar);
        r.set("BANK_DOBRO", dobro.bank);
        std::string kwotaTekst = formatPicture(kwota, "@n-20_`2");
        // The picture pads the amount on the left; the blanks go first so that the filler
        // characters stand directly before the digits.
        kwotaTekst.erase(0, kwotaTekst.find_first_not_of(' '));
        if (znakiWypelnienia_) {
            kwotaTekst = "=====" + kwotaTekst;
        }
        r.set("KWOTA", kwotaTekst);
        r.set("KWOTA_BIS", clipped(kwotaTekst));
        fillNames(r, dobro, "DOBRO",
                  "Nazwa odbiorcy jest zbyt długa i nie mieści się na wydruku.|Nazwa ulegnie "
                  "skróceniu!");
        fillNames(r, ciezar, "CIEZAR",
                  "Nazwa zlecającego jest zbyt długa i nie mieści się na wydruku.|Nazwa ulegnie "
                  "skróceniu!");
        const std::string tytul = clipped(field("TYTULEM"));
        // The title is cut by characters into 1 to 59 and 60 to 122, the widths of the two lines.
        // Of a title of 130 characters the last 8 are not printed.
        r.set("TYTULEM1", characters(tytul, 1, kNameLine));
        r.set("TYTULEM2", characters(tytul, kNameLine + 1, kNameLine + 63));
        r.set("DOKF:DATA", data_);
        if (naOryginale_) {
            // One name above 42 characters is enough to set both coupon names in 6 points, so the
            // two stay alike.
            if (characterCount(clipped(dobro.nazwa)) > 42 ||
                characterCount(clipped(ciezar.nazwa)) > 42) {
                for (const char* use : {"NAZWA_DOBRO", "NAZWA_CIEZAR"}) {
                    report::Font font = r.control(use).font();
                    font.points = 6;
                    r.control(use).setFont(font);
                }
            }
            // The boxes have to be made before the first placeOnPage(), which notes the band's
            // controls once; a digit created later would be missing from that list and keep its
            // unadjusted place.
            if (wKratkach_) {
                boxes(r, "NUMER_DOBRO_X", numerDobro);
                if (ciezarKonto) {
                    boxes(r, "NUMER_CIEZAR_X", numerCiezar);
                }
            }
        }
        // Placing comes before printing for both copies, and the coupon caption is changed between
        // them, so the first copy keeps the layout's text.
        placeOnPage(r, 0);
        printBand("DETAIL");
        r.control("GRAFIKA_ODCINEK").setText("Dowód/pokwitowanie dla zleceniodawcy");
        // The second copy lies one form height lower. On preprinted paper the variant's gap is
        // added in millimetres: -3 gives 1040 - 30 = 1010.
        placeOnPage(r, kCopyHeight + (naOryginale_ ? odstep_ * 10 : 0));
        printBand("DETAIL");
    }

  private:
    // Every control of the form at its place on the page, rounded once: the report origin, the
    // copy's offset and the control's own place add up in tenths of a millimetre before they
    // become thousandths of an inch, so that no field drifts by the roundings of its parts.
    void placeOnPage(report::Report& r, std::int32_t down) {
        report::BandRef band = r.band("DETAIL");
        // The original places are noted on the first call only, while the report still works in
        // tenths of a millimetre. By the second call the controls have been moved, and reading
        // them again would add the margins twice.
        if (places_.empty()) {
            for (const report::ControlRef& control : band.controls()) {
                places_.push_back({control.id(), control.x(), control.y()});
            }
        }
        r.setUnits(report::Unit::Thousandths);
        const report::Rect body = r.body();
        // The second copy's band starts below the first one, so the height already printed is
        // taken off again to get a position within the band.
        const std::int32_t printed = down == 0 ? 0 : band.height();
        const auto thousandths = [](std::int32_t tenths) {
            // 254 tenths of a millimetre make 1000 thousandths of an inch. Adding before rounding
            // matters: 10 and 10 converted apart give 39 + 39 = 78, converted together 79.
            return static_cast<std::int32_t>(std::lround(tenths * 100.0 / 25.4));
        };
        for (const Place& place : places_) {
            report::ControlRef control = r.control(place.id);
            control.setX(thousandths(marginesBoczny_ * 10 + place.x) - body.x);
            control.setY(thousandths(marginesGorny_ * 10 + down + place.y) - body.y - printed);
        }
        // Back to the layout's own unit, so that the unit used for positioning does not outlast
        // this method.
        r.setUnits(report::Unit::TenthsOfMillimetre);
    }

    Party payer() {
        // The payer's kind decides the tables: "k", "p" and "u" have their own name, address and
        // account sources. An unknown kind or a missing row gives an empty Party, and the account
        // number from the document is dropped with it.
        Party p;
        const std::string kind = clipped(field("TYP_PLATNIKA"));
        const std::int64_t id = db::wholeValue(field("ID_PLATNIKA"));
        const std::string key = std::to_string(id);
        p.numer = clipped(field("NUMER_RACHUNKU"));
        std::string accounts;  // the payer kind's accounts and their owner column
        std::string owner;
        if (kind == "k") {
            // Checked first so that a payer missing from the table leaves its lines blank, while
            // one that exists but has no address ends the run below.
            if (statementRows("select id_kontrahenta from kontrahent where id_kontrahenta=" + key,
                              OnFailure::EndRun)
                    .empty()) {
                return {};
            }
            if (framework::PodajAdresKontrahenta(static_cast<std::int32_t>(data_),
                                                 static_cast<double>(id)) != 0) {
                vorrun::MSG_OSTRZEZENIE("Nie znaleziony wpisów o odresie płatnika/odbiorcy.");
                endRun(temba::RequestCancelled);
            }
            const temba::KONTRAHENT& k = temba::kontrahent();
            p.nazwa = k.NAZWA_PELNA;
            p.adres = clipped(k.KOD_POCZTOWY) + " " + clipped(k.MIEJSCOWOSC);
            p.adres1 = k.ULICA_LOKAL;
            accounts = "rachunek_kontrahenta";
            owner = "id_kontrahenta";
        } else if (kind == "p") {
            const auto found =
                statementRows("select imie_1,nazwisko from pracownik where id_pracownika=" + key,
                              OnFailure::EndRun);
            if (found.empty()) {
                return {};
            }
            p.nazwa = clipped(found[0][0]) + " " + clipped(found[0][1]);
            // The latest address that had begun by the document's date. With addresses from days
            // 80000 and 81000, a document of day 80500 gets the first. Without one the address
            // lines stay empty.
            const auto adres = statementRows(
                "select top 1 kod_pocztowy,miejscowosc,ulica,nr_domu,nr_lokalu from "
                "adresy_pracownika where id_pracownika=" +
                    key + " and data_od<=" + std::to_string(data_) + " order by data_od desc",
                OnFailure::EndRun);
            if (!adres.empty()) {
                setAddress(p, adres.front());
            }
            accounts = "rachunek_pracownika";
            owner = "id_pracownika";
        } else if (kind == "u") {
            const auto office = taxOfficeLines(id, OnFailure::EndRun);
            if (!office) {
                return {};
            }
            p.nazwa = (*office)[0];
            p.adres = (*office)[1];
            p.adres1 = (*office)[2];
            accounts = "rachunek_urzedu";
            owner = "id_urzedu";
        } else {
            return {};
        }
        // The account number comes from the document; this query adds its check digits and bank,
        // matching both the owner and the number. The left join keeps an account that has no bank.
        // If nothing matches, the number is still used, with lk and bank empty.
        const auto found =
            statementRows("select r.lk,isnull(b.nazwa,'') from " + accounts +
                              " r left join banki b on b.id_banku=r.id_banku where r." + owner +
                              "=" + key + " and r.numer_rachunku=" + vorrun::sqlText(p.numer),
                          OnFailure::EndRun);
        if (!found.empty()) {
            p.lk = clipped(found[0][0]);
            p.bank = found[0][1];
        }
        return p;
    }

    static void setAddress(Party& p, const Row& a) {
        // Reads the columns by position: postcode, town, street, house, flat. Both queries that
        // feed it must select them in this order.
        p.adres = clipped(a[0]) + " " + clipped(a[1]);
        p.adres1 = clipped(a[2]) + " " + clipped(a[3]);
        const std::string lokal = clipped(a[4]);
        // The slash is added only when there is a flat number: house 5 and flat 3 give "5/3", no
        // flat gives "5".
        if (!lokal.empty()) {
            p.adres1.push_back('/');
            p.adres1.append(lokal);
        }
    }

    Party company() {
        Party p;
        const std::int64_t companyId = db::wholeValue(field("ID_FIRMY"));
        // Without the company's row the Party stays empty and its side of the form prints blank.
        if (!fetchCompany(companyId, OnFailure::EndRun)) {
            return p;
        }
        p.nazwa = temba::firma().NAZWA;
        const std::string id = std::to_string(companyId);
        const auto adres = statementRows(
            "select top 1 kod_pocztowy,miejscowosc,ulica,nr_domu,nr_lokalu from adresy_firmy "
            "where id_firmy=" +
                id + " and rodzaj_adresu='S' and data<=" + std::to_string(data_ + 1) +
                " order by data desc, id_adresu desc",
            OnFailure::EndRun);
        if (!adres.empty()) {
            setAddress(p, adres.front());
        }
        // The company's account is the one recorded on the document, which need not be its
        // default. If the row is missing, the number, check digits and bank stay empty.
        const auto account = statementRows(
            "select r.numer_rachunku,r.lk,isnull(b.nazwa,'') from rachunek_firmy r left join "
            "banki b on b.id_banku=r.id_banku where r.id_rachunku=" +
                std::to_string(db::wholeValue(field("ID_RACHUNKU_KASY"))),
            OnFailure::EndRun);
        if (!account.empty()) {
            p.numer = clipped(account[0][0]);
            p.lk = clipped(account[0][1]);
            p.bank = account[0][2];
        }
        return p;
    }

    void fillNames(report::Report& r, const Party& p, const std::string& side,
                   std::string_view warning) {
        // The coupon fields get the full name, the form's lines get pieces of it. The warning
        // depends on the length alone, so it also appears when the rest of the name finds room on
        // the address lines below.
        const std::string nazwa = clipped(p.nazwa);
        if (characterCount(nazwa) > kNameLine) {
            vorrun::MSG_OSTRZEZENIE(warning);
        }
        r.set("NAZWA_" + side, nazwa);
        r.set("ADRES_" + side, p.adres);
        r.set("ADRES_" + side + "1", p.adres1);
        r.set("NAZWA_" + side + "_BIS", characters(nazwa, 1, kNameLine));
        const bool bezAdresu = clipped(p.adres).empty();
        const bool bezAdresu1 = clipped(p.adres1).empty();
        // Empty address lines carry on a long name. With no address, a name of 100 characters is
        // spread as 1 to 59, 60 to 85 and 86 to 100. The second address line is used for this only
        // when both lines are empty, and characters past 120 are left off.
        r.set("ADRES_" + side + "_BIS", bezAdresu ? characters(nazwa, 60, 85) : p.adres);
        r.set("ADRES_" + side + "1_BIS",
              bezAdresu && bezAdresu1 ? characters(nazwa, 86, 120) : p.adres1);
    }

    // The account one digit to a box: the plain field hidden, a control per digit.
    void boxes(report::Report& r, const std::string& use, const std::string& account) {
        // When the account can't be split, the method leaves before hiding anything, and the plain
        // field prints the text as it is.
        const std::string digits = boxedDigits(account);
        if (digits.empty()) {
            return;
        }
        report::ControlRef plain = r.control(use);
        plain.hide();
        const auto offsets = digitOffsets();
        report::Font font = framework::printout::courier(10);
        for (std::size_t i = 0; i < digits.size(); ++i) {
            // The digits become controls named after the field with _1 to _26, placed from its
            // left edge: for a field at x 680 the first three stand at 680, 720 and 775. They go
            // into the field's own band, where placeOnPage() then finds them.
            report::Control digit = report::Caption{use + "_" + std::to_string(i + 1),
                                                    {plain.x() + offsets[i], plain.y(), 50, 50},
                                                    std::string(1, digits[i]),
                                                    report::Align::Left,
                                                    font};
            r.create(plain.band(), digit);
        }
    }

    // A control's id and its place as the layout gave it, in tenths of a millimetre before margins
    // and offsets.
    struct Place {
        int id;
        std::int32_t x;
        std::int32_t y;
    };

    double document_;
    // Empty until the first placeOnPage(), which uses that to tell whether the places have been
    // noted.
    std::vector<Place> places_;
    std::string typ_;
    std::int64_t data_ = 0;
    bool naOryginale_ = false;
    std::uint8_t iban_ = 0;
    std::int32_t marginesGorny_ = 0;
    std::int32_t marginesBoczny_ = 0;
    bool znakiWypelnienia_ = false;
    bool wKratkach_ = false;
    std::int32_t odstep_ = 0;
    bool kontoZlec_ = false;
};

}  // namespace

std::array<std::int32_t, 26> digitOffsets() {
    std::array<std::int32_t, 26> offsets{};
    // Adds up the steps from the first digit at 0: 40, 95, 140, 185, 230, then 290, where the
    // wider gap comes again. The last digit stands at 1205, so with its width of 50 it ends at
    // 1255, within the field's 1310.
    for (std::size_t i = 1; i < offsets.size(); ++i) {
        std::int32_t step = i <= 2 ? 40 : 45;
        if (i == 2 || i == 6 || i == 10 || i == 14 || i == 18 || i == 22) {
            step += 15;
        }
        offsets[i] = offsets[i - 1] + step;
    }
    return offsets;
}

std::string boxedDigits(std::string_view account) {
    std::string out;
    for (char c : account) {
        if (c == ' ') {
            continue;
        }
        // The cast keeps isdigit defined for bytes above 127, which a plain char may hold as
        // negative numbers. One character that is neither a blank nor a digit rejects the whole
        // text.
        if (std::isdigit(static_cast<unsigned char>(c)) == 0) {
            return {};
        }
        out += c;
    }
    // A number of another length would not line up with the 26 boxes, so it is returned as empty
    // and printed unsplit.
    return out.size() == 26 ? out : std::string();
}

void Przelew_Rap(std::uint8_t preview, double documentId) {
    PrzelewRap report(preview, documentId);
    report.run();
}

void PrzelewWgTypu(std::uint8_t preview, double documentId) {
    // Another type prints nothing and gives no message. The parameter must keep its value through
    // the call, because the report reads the type from it again in prepare().
    const std::string typ = clipped(temba::parametryRaportu().ID_STRING.str());
    if (typ == "PW" || typ == "PO" || typ == "BP" || typ == "BW") {
        Przelew_Rap(preview, documentId);
    }
}

}  // namespace qv::finance
