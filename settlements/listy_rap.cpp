// The CRM task list and the contractor list on the report-procedure shape: the view holds the
// logged-in user, so the statement runs once, on the first row.

#include <algorithm>

#include "framework/variant_window.h"
#include "platform/db/result_channel.h"
#include "platform/runtime/report/report.h"
#include "platform/temba/globals.h"
#include "platform/temba/request.h"
#include "platform/vorrun/free_sql.h"
#include "platform/vorrun/messages.h"
#include "platform/vorrun/text_functions.h"
#include "platform/vorrun/variants.h"
#include "settlements/list_condition.h"
#include "settlements/list_report.h"
#include "settlements/listy.h"

namespace qv::settlements {
namespace {

using temba::glo;

// The condition and order of a list launch: the company's rows in the catalogue context, or
// the calling list's filter, ready condition and the user's marks. Nothing when the list
// handed no filter or no order.
struct ListLaunch {
    // Text that follows "where" or "and" in the report statements, written with the table aliases
    // A. and B.
    std::string condition;
    std::string order;
};
// Builds the launch in one of two ways. When KONTEKST equals the catalogue name, only the company
// condition and the fixed order count, and filter and marks are left unread. Otherwise both texts
// come from the calling list, and extra conditions are added with "and", each one narrowing the
// rows further.
std::optional<ListLaunch> listLaunch(std::string_view catalogue, std::string_view catalogueOrder,
                                     std::string_view prefixA, std::string_view prefixB, int usage,
                                     std::string_view idColumn) {
    const temba::PARAMETRYRPORTUG& params = temba::parametryRaportu();
    const std::string company = std::to_string(glo().ID_FIRMY);
    if (params.KONTEKST.str() == catalogue) {
        return ListLaunch{"A.ID_FIRMY=" + company, std::string(catalogueOrder)};
    }
    ListLaunch out;
    // The calling list writes its columns with its own prefixes, while the statements below name
    // their tables A and B, so both the filter and the order go through the same preparation.
    out.condition = vorrun::PRZYGOTUJFILTR(params.FILTR.str(), prefixA, prefixB, "A.", "B.");
    out.order = vorrun::PRZYGOTUJFILTR(params.ORDER.str(), prefixA, prefixB, "A.", "B.");
    // Both parts are pasted straight into the statement, so a blank filter or a blank order would
    // leave a dangling "where", "and" or "order by". The caller gets nullopt instead and refuses
    // the run.
    if (trimmed(out.condition).empty() || trimmed(out.order).empty()) {
        return std::nullopt;
    }
    const std::string sql = params.FILTRSQL.str();
    // The first character of FILTRSQL is dropped and the rest is the condition. The size test
    // comes first, so an empty text or a lone character adds nothing, and neither does a rest of
    // blanks.
    if (sql.size() > 1 && !trimmed(sql.substr(1)).empty()) {
        out.condition += " and " + sql.substr(1);
    }
    const std::string user = std::to_string(glo().ID_UZYTKOWNIKA);
    // One tail serves both the count and the subselect, so they look at the same marks. With usage
    // 500 and user 12 it reads "from zaznaczone where uzycie=500 and id_sesji=12"; the user's id
    // is what is compared with id_sesji.
    const std::string marks =
        "from zaznaczone where uzycie=" + std::to_string(usage) + " and id_sesji=" + user;
    // Marks narrow the list only when there are some. Without the count, a user who marked nothing
    // would get an "in" over an empty set and therefore no rows at all.
    if (db::wholeValue(vorrun::FUNCSQL("select count(1) " + marks)) > 0) {
        out.condition += " and " + std::string(idColumn) + " in (select id " + marks + ")";
    }
    return out;
}

// Common base of both lists. The view is keyed on the single user id, and the real rows come from
// the statement that each subclass runs in processRecord with the launch it stored in prepare.
class UserViewReport : public SettlementReport {
  public:
    using SettlementReport::SettlementReport;

  protected:
    framework::ViewSpec viewSpec() const override {
        return {"UZYTKOWNIK", "ID_UZYTKOWNIKA",
                "ID_UZYTKOWNIKA = " + std::to_string(glo().ID_UZYTKOWNIKA)};
    }
    // Must not return: the prepare methods dereference the optional launch right after calling it,
    // so control coming back here would read an empty optional.
    [[noreturn]] void refuse() {
        vorrun::MSG_OSTRZEZENIE(kNoListFilter);
        endRun(temba::RequestCancelled);
    }
};

// prepare stores the condition and order, and processRecord pastes them into its statement, so
// prepare has to run first.
class CrmRap final : public UserViewReport {
  public:
    using UserViewReport::UserViewReport;

  protected:
    std::string procedureName() const override { return "crm_listazadan"; }
    const report::Layout& layout() const override { return crmLayout(); }
    bool hasOutlookRoute() const override { return true; }
    std::string outlookRecipient() override { return glo().EMAILADRESS; }
    // Read from the global that processRecord fills after its last row, so the list's title is
    // available only once the record has been processed.
    std::string outlookSubject() override { return glo().SUBJECT; }

    void prepare() override {
        auto launch = listLaunch("QF_CrmZest", "A.temat", "CRMZ:", "", 500, "a.id_zadania");
        if (!launch) {
            refuse();
        }
        launch_ = *launch;
    }

    void processRecord() override {
        report::Report& r = report();
        std::int32_t lp = 0;
        // The columns are read below by position, so a change to the select list has to be matched
        // in the row indexes. The two tables are joined by equality, which leaves out tasks whose
        // type has no row in crm_zadanie_typ.
        for (const Row& row : statementRows(
                 "select b.nazwa,a.temat,a.data,a.data_od,a.godzina_od,a.data_do,a.godzina_do,"
                 "a.status from crm_zadanie a, crm_zadanie_typ b where a.id_typu=b.id_typu and " +
                     launch_.condition + " order by " + launch_.order,
                 OnFailure::EndRun)) {
            r.set("LP", static_cast<std::int64_t>(++lp));
            // Cut to 49 bytes; a shorter or empty text passes unchanged.
            r.set("TYP", row[0].substr(0, 49));
            r.set("TEMAT", row[1].substr(0, 49));
            r.set("DATA_C", db::wholeValue(row[2]));
            r.set("DATA_OD", db::wholeValue(row[3]));
            r.set("GODZINA_OD", db::wholeValue(row[4]));
            r.set("DATA_DO", db::wholeValue(row[5]));
            r.set("GODZINA_DO", db::wholeValue(row[6]));
            r.set("STATUS_F", statusSlownie(row[7]));
            printBand("DETAIL");
        }
        glo().SUBJECT = "Lista zadań";
    }

  private:
    ListLaunch launch_;
};

// The contractor list's columns in the order they close up, with their values in the variant
// and their widths.
struct Kolumna {
    // Pointer to the variant's member, so that one loop can read every check box without naming
    // each one.
    std::uint8_t KolumnyKontrahentow::*chosen;
    const char* field;
    // Left edges of the column in the HEADER and DETAIL bands. The two grids are about ten units
    // apart, for instance 563 and 552 for NAZWA, so each band has to be compared with its own
    // edge.
    std::int32_t captionX;
    std::int32_t rowX;
    // The amount by which later columns move when this one is hidden. It is kept separately
    // because it need not equal the distance to the next column: the TELEFON caption ends at 7010
    // + 1125 = 8135, while WWW starts at 8365.
    std::int32_t width;
};
// chosen_ runs parallel to this table by index, so a new entry needs a larger chosen_ as well. The
// field text is also the stem of four control names in the layout.
constexpr Kolumna kKolumny[] = {
    {&KolumnyKontrahentow::Nazwa, "NAZWA", 563, 552, 1063},
    {&KolumnyKontrahentow::NazwaPelna, "NAZWA_PELNA", 1625, 1615, 1552},
    {&KolumnyKontrahentow::Adres, "ADRES", 3177, 3167, 2060},
    {&KolumnyKontrahentow::Nip, "NIP", 5271, 5260, 886},
    {&KolumnyKontrahentow::KontoKsiegowe, "KONTO_FK", 6156, 6146, 856},
    {&KolumnyKontrahentow::Telefon, "TELEFON", 7010, 7000, 1125},
    {&KolumnyKontrahentow::AdresWWW, "WWW", 8365, 8354, 2031},
};

// The variant decides the columns and the launch decides the rows. readVariantParameters fills
// chosen_ for customizeReport, which reshapes the layout, and prepare fills launch_ for
// processRecord; each pair has to run in that order.
class KontrahenciRap final : public UserViewReport {
  public:
    using UserViewReport::UserViewReport;

  protected:
    std::string procedureName() const override { return "ListaKontrahentow_Rap"; }
    const report::Layout& layout() const override { return listaKontrahentowLayout(); }

    void readVariantParameters() override {
        KolumnyKontrahentow v;
        readVariant(KolumnyKontrahentowFields, v);
        bool any = false;
        for (std::size_t i = 0; i < std::size(kKolumny); ++i) {
            // A column is shown only at exactly 1, while any non-zero value counts as a choice
            // having been made. A variant with seven zeros thus falls through to the fill below
            // and shows all the columns instead of an empty table.
            chosen_[i] = v.*kKolumny[i].chosen == 1;
            any = any || v.*kKolumny[i].chosen != 0;
        }
        if (!any) {
            std::fill(std::begin(chosen_), std::end(chosen_), true);
        }
    }

    void prepare() override {
        auto launch = listLaunch("QF_KontrahentRR", "A.nazwa,A.nazwa_pelna", "KON:", "KLA:", 120,
                                 "a.id_kontrahenta");
        if (!launch) {
            refuse();
        }
        launch_ = *launch;
        glo().EMAILADRESS = "";
        glo().SUBJECT = "Lista kontrahentów";
    }

    // Closes the gaps left by hidden columns: hide their controls, move the rest left, shorten the
    // frame, and turn the page upright when few columns remain. With every column chosen the shift
    // and hiddenWidth are both 0 and the positions stay as laid out.
    void customizeReport(report::Report& r) override {
        // Every control right of a hidden column moves left by that column's width.
        std::vector<std::pair<report::ControlRef, std::int32_t>> moves;
        // Adds up the widths of the hidden columns that start left of x. With NAZWA and NIP
        // hidden, a DETAIL control at 6146 gets 1063 + 886 = 1949 and lands at 4197.
        const auto shiftOf = [&](std::int32_t x, bool captionRow) {
            std::int32_t shift = 0;
            for (std::size_t i = 0; i < std::size(kKolumny); ++i) {
                const std::int32_t left = captionRow ? kKolumny[i].captionX : kKolumny[i].rowX;
                // Strictly greater, so a control standing exactly on a hidden column's left edge
                // is not moved by that column's own width.
                if (!chosen_[i] && x > left) {
                    shift += kKolumny[i].width;
                }
            }
            return shift;
        };
        std::int32_t hiddenWidth = 0;
        for (std::size_t i = 0; i < std::size(kKolumny); ++i) {
            if (chosen_[i]) {
                continue;
            }
            hiddenWidth += kKolumny[i].width;
            const std::string field = kKolumny[i].field;
            for (const std::string& use :
                 {"H_" + field, field, "LINE_H_" + field, "LINE_R_" + field}) {
                r.control(use).hide();
            }
        }
        for (const char* band : {"HEADER", "DETAIL"}) {
            for (report::ControlRef control : r.band(band).controls()) {
                const std::string use = control.use();
                // The frame and top line span the whole table and are shortened further down
                // instead of moved; the title keeps its place.
                if (use == "BOX1" || use == "LINE_GORA" || use == "STRING_TYTUL") {
                    continue;
                }
                // The shift is worked out from the control's original position. Each control is
                // visited once, so a moved position is never fed back into shiftOf.
                const std::int32_t shift = shiftOf(control.x(), std::string(band) == "HEADER");
                if (shift > 0) {
                    control.setX(control.x() - shift);
                }
            }
        }
        // The spanning controls lose the total width of all hidden columns. Hiding TELEFON and WWW
        // takes 1125 + 2031 = 3156 off each.
        for (const char* use : {"BOX1", "LINE_GORA", "LINE_ZAMKNIECIE"}) {
            report::ControlRef control = r.control(use);
            control.setWidth(control.width() - hiddenWidth);
        }
        // Three columns fit the narrower page in any combination: the widest three need 1552 +
        // 2060 + 2031 = 5643, which from 552 ends at 6195, within 6813. Adding TELEFON as a fourth
        // would reach 7320.
        if (std::count(std::begin(chosen_), std::end(chosen_), true) < 4) {
            r.setLandscape(false);
            // The top moves down by 656 and the height shrinks by the same amount, so the lower
            // edge stays at 635 + 10604 = 11239.
            r.setBody({406, 635 + 656, 6813, 10604 - 656});
            report::BandRef footer = r.band("FOOTER");
            // The upright page is longer and narrower, so the footer goes down and its page number
            // controls go left.
            footer.setY(footer.y() + 4000);
            for (const char* use :
                 {"STRING_STRONA", "REPORTPAGENUMBER", "STRING_SLASH", "CPCSPGOFPGSTR"}) {
                report::ControlRef control = r.control(use);
                control.setX(control.x() - 3000);
            }
        }
    }

    void processRecord() override {
        report::Report& r = report();
        std::int64_t previous = 0;
        std::int32_t lp = 0;
        // The left outer joins keep contractors that have no contact or classification. No column
        // of B is selected, but the prepared filter may refer to it through the alias.
        for (const Row& row : statementRows(
                 "select A.id_kontrahenta, A.nazwa,A.nazwa_pelna,A.nip,A.kod_pocztowy,"
                 "A.miejscowosc,A.ulica_lokal,A.adres_www,A.kod_kontrahenta, K.tel, K.tel_kom "
                 "from kontrahent A left outer join kontakt K on "
                 "A.id_kontrahenta=K.id_kontrahenta left outer join klasyfikacja_kontrahenta B "
                 "on A.id_klasyfikacji=B.id_klasyfikacji where " +
                     launch_.condition + " order by " + launch_.order,
                 OnFailure::EndRun)) {
            const std::int64_t id = db::wholeValue(row[0]);
            // The join with kontakt yields one row per contact, and only the first is printed. The
            // test looks at the preceding id alone, so it relies on the order keeping a
            // contractor's rows together. LP grows after the test and therefore counts
            // contractors, not rows.
            if (id == previous) {
                continue;
            }
            previous = id;
            r.set("LP", static_cast<std::int64_t>(++lp));
            r.set("NIP", row[3]);
            r.set("KONTO_FK", row[8]);
            r.set("TELEFON", telefon(row[9], row[10]));
            r.set("WWW", row[7]);
            // These three texts can take several lines. Each Wrap hands out its text piece by
            // piece through next(), and more() tells whether any is left after the first line has
            // been taken.
            Wrap nazwa(row[1].substr(0, 49), 15);
            Wrap pelna(row[2].substr(0, 99), 22);
            Wrap adres(
                (clipped(row[4]) + " " + clipped(row[5]) + " " + clipped(row[6])).substr(0, 99),
                30);
            r.set("NAZWA", nazwa.next());
            r.set("NAZWA_PELNA", pelna.next());
            r.set("ADRES", adres.next());
            printBand("DETAIL");
            // Continuation lines reuse the DETAIL band, so the number and top line are hidden and
            // the single-line fields blanked; otherwise every extra line would look like another
            // contractor.
            if (nazwa.more() || pelna.more() || adres.more()) {
                r.control("LP").hide();
                r.control("LINE_GORA").hide();
                for (const char* field : {"NIP", "KONTO_FK", "TELEFON", "WWW"}) {
                    r.set(field, std::string());
                }
                // Runs as long as the longest of the three texts, so next() is also called on
                // those already used up.
                while (nazwa.more() || pelna.more() || adres.more()) {
                    r.set("NAZWA", nazwa.next());
                    r.set("NAZWA_PELNA", pelna.next());
                    r.set("ADRES", adres.next());
                    printBand("DETAIL");
                }
                // The next contractor prints through the same controls, so they have to be shown
                // again. The blanked fields need no restoring, because they are set anew for every
                // contractor.
                r.control("LP").unhide();
                r.control("LINE_GORA").unhide();
            }
        }
        printBand("ZAMKNIECIE");
    }

  private:
    // Indexed like kKolumny, one flag per entry.
    bool chosen_[7] = {};
    ListLaunch launch_;
};

// The window's check boxes, by key in the order of saving.
constexpr framework::OptionControl kOkno[] = {
    {.kind = win::Kind::Group, .use = "?KOLUMNY", .text = "Kolumny raportu"},
    framework::parameter(
        {.kind = win::Kind::Check, .use = "?WWW", .text = "adres www", .parent = "?KOLUMNY"},
        key::KolumnaAdresWWW),
    framework::parameter(
        {.kind = win::Kind::Check, .use = "?NAZWA", .text = "nazwa", .parent = "?KOLUMNY"},
        key::KolumnaNazwa),
    framework::parameter({.kind = win::Kind::Check,
                          .use = "?NAZWA_PELNA",
                          .text = "nazwa pełna",
                          .parent = "?KOLUMNY"},
                         key::KolumnaNazwaPelna),
    framework::parameter(
        {.kind = win::Kind::Check, .use = "?NIP", .text = "nip", .parent = "?KOLUMNY"},
        key::KolumnaNip),
    framework::parameter(
        {.kind = win::Kind::Check, .use = "?ADRES", .text = "adres", .parent = "?KOLUMNY"},
        key::KolumnaAdres),
    framework::parameter(
        {.kind = win::Kind::Check, .use = "?TELEFON", .text = "telefon", .parent = "?KOLUMNY"},
        key::KolumnaTelefon),
    framework::parameter(
        {.kind = win::Kind::Check, .use = "?KONTO", .text = "konto księgowe", .parent = "?KOLUMNY"},
        key::KolumnaKontoKsiegowe),
};

// Edits the check boxes that KontrahenciRap reads from the variant. The base class handles the
// controls in kOkno; this class adds a default for an untouched variant and a check on the name
// columns.
class KontrahenciWar final : public framework::VariantWindow {
  public:
    KontrahenciWar(double reportId, double& variantId, std::string_view name)
        : VariantWindow("ListaKontrahentow_War", "Edycja wariantu", reportId, variantId,
                        std::string(name), kOkno) {}

  protected:
    std::string HelpTopic() const override { return "kar_kon.htm"; }

    // A variant with no box ticked opens with all of them ticked, matching what the report prints
    // for it. The base has to load first, since the test reads the loaded values.
    void loadVariantParameters() override {
        VariantWindow::loadVariantParameters();
        bool any = false;
        for (const auto& c : kOkno) {
            // The group frame is not wrapped in framework::parameter and carries no key, so it is
            // passed over here and when the boxes are set.
            any = any || (!c.key.empty() && number(c.use) != 0);
        }
        if (!any) {
            for (const auto& c : kOkno) {
                if (!c.key.empty()) {
                    setNumber(c.use, 1);
                }
            }
        }
    }

    bool checkFields() override {
        // At least one of the two name columns has to be ticked, or the printed rows would not say
        // which contractor they belong to.
        if (number("?NAZWA") != 1 && number("?NAZWA_PELNA") != 1) {
            return refuse("?NAZWA", "Musisz zaznaczyć nazw lub nazwe pełną kontrahenta!");
        }
        return true;
    }
};

}  // namespace

// The code is clipped before comparing, so trailing blanks do not matter, but case does. An
// unknown code is printed as it came, cut to 29 bytes.
std::string statusSlownie(const std::string& status) {
    const std::string s = clipped(status);
    if (s == "n") {
        return "nie zrealizowane";
    }
    if (s == "c") {
        return "cześciowo zrealizowane";
    }
    if (s == "z") {
        return "zrealizowane";
    }
    return status.substr(0, 29);
}

// Joins both numbers with a comma, as in "123" and "456" giving "123,456". With one blank the
// other stands alone, with both blank the result is empty, and the comma never appears by itself.
std::string telefon(const std::string& tel, const std::string& telKom) {
    const std::string a = clipped(tel);
    const std::string b = clipped(telKom);
    if (!a.empty() && !b.empty()) {
        return (a + "," + b).substr(0, 29);
    }
    return (a.empty() ? b : a).substr(0, 29);
}

void crm_listazadan(std::uint8_t preview) {
    CrmRap report(preview);
    report.run();
}

void ListaKontrahentow_Rap(std::uint8_t preview) {
    KontrahenciRap report(preview);
    report.run();
}

// variantId is passed by reference down to the window's base class, so it has to outlive run().
std::string ListaKontrahentow_War(double reportId, double& variantId, std::string_view name) {
    KontrahenciWar window(reportId, variantId, name);
    return window.run();
}

}  // namespace qv::settlements
