/*
 * Runs a modal window in which the user sets search criteria for contractors and hands back an SQL
 * condition built from them. The window edits a private copy of the criteria group: loading fills
 * it from the shared group, accepted controls write into it, and confirming checks the ranges,
 * stores the copy back and builds the condition. Leaving any other way gives an empty text and
 * keeps the shared group as it was. Two pick lists come from a cache shared by the whole process,
 * guarded by one mutex and tied to the company they were read for.
 */
#include "framework/contractors/filtr_kontrahenta.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

#include "framework/contractors/fk.h"
#include "framework/variant_window.h"
#include "framework/window_shape.h"
#include "platform/db/result_channel.h"
#include "platform/runtime/values/picture.h"
#include "platform/runtime/values/text.h"
#include "platform/siblings/diktar.h"
#include "platform/siblings/mervant.h"
#include "platform/temba/fixed_text.h"
#include "platform/temba/globals.h"
#include "platform/temba/request.h"
#include "platform/vorrun/classifiers.h"
#include "platform/vorrun/free_sql.h"
#include "platform/vorrun/messages.h"

namespace qv::framework {
namespace {

using temba::Level;
using win::Kind;

constexpr std::string_view kProcedure = "FiltrKontrahenta";
constexpr std::string_view kTitle = "Filtr kontrahentów";
constexpr std::string_view kClassifierKind = "Kontrahent";

constexpr std::string_view kBadLimitRange = "Niepoprawny zakres limitów kupieckich!";
constexpr std::string_view kBadReceivablesRange = "Niepoprawny zakres terminów należności!";
constexpr std::string_view kBadLiabilitiesRange = "Niepoprawny zakres terminów zobowiązań!";

// The money and day pictures are used both to show a number and to read back what was typed, so an
// entry's text survives the round trip through take() and showField().
constexpr std::string_view kMoneyPicture = "n-14_`2";
constexpr std::string_view kDaysPicture = "n-7";
constexpr std::string_view kPostcodePicture = "K##-###K";
// Twelve digits fit a 64-bit integer with room to spare, which display() relies on when it tests
// the number for zero.
constexpr std::size_t kNumberDigits = 12;
constexpr std::size_t kListNameLength = 29;      // KK:NAZ_KLAS, KG:NAZ_GRUP: CSTRING(30)
constexpr std::size_t kPayerNameLength = 51;     // NAZWA_PLATNIKA: STRING(51)
constexpr std::size_t kSalesmanNameLength = 50;  // HANDLOWIEC: CSTRING(51)

// The position here is the number kept in ZABLOKOWANY: 0 for "wszyscy", 1 for "zablokowani", 2 for
// "nie zablokowani". Reordering the texts would change the meaning of stored filters.
const std::vector<std::string> kBlockingChoices = {"wszyscy", "zablokowani", "nie zablokowani"};

// ---------------------------------------------------------------------------------------------
// The process's lists of classifications (KK) and price groups (KG).

struct ListEntry {
    // Cut to kListNameLength characters when read from the server.
    std::string name;
    // 0 belongs to the "wszystkie" row that readList() puts first.
    double id = 0;
};

// After any read, even a failed one, rows holds at least "wszystkie". Empty rows therefore mean
// that the list was not read yet or was forgotten.
struct ListCache {
    std::vector<ListEntry> rows;
    // The company the rows were read for; none when they were not read (or the read failed).
    std::optional<std::int32_t> company;
};

// One lock covers both lists and is held during the server read too, so a thread asking for price
// groups waits while another reads classifications.
struct ListCaches {
    std::mutex lock;
    ListCache classifications;
    ListCache priceGroups;
};

// Made once per process; a second thread waits while the first makes it.
ListCaches& listCaches() {
    // A function-local static is initialised once even when several threads arrive together, so no
    // separate start-up call is needed.
    static ListCaches caches;
    return caches;
}

enum class ListKind { Classifications, PriceGroups };

// The reference points into the shared caches, so the caller must hold the lock for as long as it
// uses it.
ListCache& cacheOf(ListCaches& caches, ListKind kind) {
    return kind == ListKind::Classifications ? caches.classifications : caches.priceGroups;
}

// The id comes first and the name second for both kinds; readList() takes the columns by those
// positions.
std::string listStatement(ListKind kind, std::int32_t company) {
    return (kind == ListKind::Classifications
                ? "select id_klasyfikacji,nazwa from KLASYFIKACJA_KONTRAHENTA where id_firmy="
                : "select id_grupy,nazwa from GRUPA_KONTRAHENTA where id_firmy=") +
           std::to_string(company);
}

// "wszystkie" first, then the rows in the order the server gives them. A failed statement
// leaves "wszystkie" alone and answers false.
bool readList(ListKind kind, std::int32_t company, std::vector<ListEntry>& rows) {
    // Assigning here also drops the rows of an earlier read, so a refresh doesn't append to the
    // old list.
    rows = {{"wszystkie", 0}};
    if (!vorrun::EXECSQL(listStatement(kind, company))) {
        return false;
    }
    // The rows of the statement just run arrive on this shared channel; they have to be fetched
    // before another statement is sent.
    db::ResultChannel& vax = db::VAX();
    while (vorrun::nextRow(vax)) {
        // Column 1 is the name and column 0 the id, the order set in listStatement(). An id text
        // that is not a number becomes 0.
        rows.push_back({temba::cutToCharacters(vax.value(1), kListNameLength),
                        std::strtod(vax.value(0).c_str(), nullptr)});
    }
    // The loop ends both at the last row and on a broken fetch, so the error code tells the two
    // apart. It is read before CLOSESQL so that it still speaks of the fetch.
    const bool complete = vorrun::ERRORCODE() != vorrun::kFileSystemError;
    vorrun::CLOSESQL();
    if (!complete) {
        // A partly fetched list is cut back to "wszystkie": showing half of the rows would look
        // like a complete list.
        rows.resize(1);
    }
    return complete;
}

// A copy of a list, read first when it is empty, was read for another company, or `again` asks.
std::vector<ListEntry> contractorList(ListKind kind, bool again) {
    ListCaches& caches = listCaches();
    std::lock_guard guard(caches.lock);
    ListCache& cache = cacheOf(caches, kind);
    const std::int32_t company = temba::glo().ID_FIRMY;
    // An empty optional differs from any company number, so a list whose last read failed is tried
    // again at the next call. For example, rows read for company 3 are reused while ID_FIRMY is 3
    // and read again once it becomes 4.
    if (again || cache.rows.empty() || cache.company != company) {
        const bool read = readList(kind, company, cache.rows);
        // The company is recorded after the read and just on success; recording it on failure
        // would keep the lone "wszystkie" row until a refresh.
        cache.company = read ? std::optional(company) : std::nullopt;
    }
    // The copy is made while the guard still holds the lock, so the caller can use it freely while
    // another thread refreshes the cache.
    return cache.rows;
}

// ---------------------------------------------------------------------------------------------
// Values typed into the window's entries.

std::string_view trimmed(std::string_view text) {
    // The result is a view into the argument, so the text passed in must outlive it. A text of
    // spaces alone gives an empty view.
    const auto first = text.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string_view() : clippedView(text.substr(first));
}

bool isDigits(std::string_view text) {
    // An empty text passes, because all_of is true for an empty range. take() and display() both
    // count on this to treat a blank number as valid.
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Gives nothing when the text doesn't fit the money picture or its plain form is no number. A
// blank entry is not an error: it counts as zero.
std::optional<Decimal> typedMoney(std::string_view text) {
    std::optional<std::string> plain = tryDeformatPicture(text, kMoneyPicture);
    if (!plain) {
        return std::nullopt;
    }
    std::optional<Decimal> value = Decimal::parse(*plain);
    if (!value && trimmed(*plain).empty()) {
        value = Decimal();
    }
    // Rounding to two places keeps the stored bound equal to what the entry shows, so range
    // comparisons use the amounts the user sees.
    return value ? std::optional(value->rounded(2)) : std::nullopt;
}

// ---------------------------------------------------------------------------------------------
// Controls bound to a field of the working copy.

using TextField = std::string FK::*;
using ByteField = std::uint8_t FK::*;
using LongField = std::int32_t FK::*;
using MoneyField = Decimal FK::*;

// The width is counted in characters and matches the "s" picture of the entry, for example 49 with
// "s49" for NAZWA. Change both together.
struct TextBinding {
    TextField field;
    std::size_t width;
};

// Ties a control to a member of FK. The alternative held in the variant picks the conversion in
// both directions: showField() formats by it and take() parses by it, so a new kind of field needs
// a branch in each.
struct Binding {
    int feq = 0;
    std::variant<TextBinding, ByteField, LongField, MoneyField> field;
};

// ---------------------------------------------------------------------------------------------

class FiltrKontrahentaWindow : public WindowShape {
  public:
    FiltrKontrahentaWindow();

    // The result text: the condition after "Zatwierdź", empty otherwise.
    std::string run();

  protected:
    Level LoadWindow() override;
    std::string HelpTopic() const override { return "kar_kon.htm"; }
    void SetAlerts() override;
    Level TakeEvent() override;
    Level TakeAccepted() override;
    Level TakeNewSelection() override;
    Level TakeCloseEvent() override;

  private:
    void build();
    int addEntry(std::string prompt, std::string use, std::string picture, int parent);
    void bindText(int feq, TextField field, std::size_t width);
    void bind(int feq, std::variant<TextBinding, ByteField, LongField, MoneyField> field);
    const Binding* bindingOf(int feq) const;

    // The working copy into the controls, and the controls' enabled states.
    void display();
    // Writes one field of the working copy to its control, overwriting whatever text stands there.
    void showField(const Binding& binding);
    void showList(int list, const std::vector<ListEntry>& rows, double id);
    void updateEnables();
    // A control's text into the working copy; false (told, the control given back its value)
    // when the text does not fit the field.
    bool take(int feq);
    // Returns false in every case, so that take() can return its result directly.
    bool refuseEntry(int feq, std::string_view message);
    // A range's upper bound below its lower one: the message, the focus on the upper bound.
    bool refuseRange(int upper, std::string_view message);
    // Looks just at ranges whose box is ticked; the bounds of an unticked range are ignored.
    bool rangesHold();

    void takeListChoice(int list);
    void refreshList(ListKind kind);
    void chooseProvince();
    void acceptCountry();
    void chooseCountry();
    bool lookUpCountry();
    void rangeBox(int box);
    void payerBox();
    void chooseSalesman();
    void choosePayer();
    void salesmanBox();
    void additionalFields();
    void clearSettings();
    void confirm();

    // The working copy. Edits stay here until confirm() passes it to setFk(), which is why closing
    // the window loses them without touching the shared group.
    FK fk1_;
    // The additional fields' values in unpacked form. LoadWindow() unpacks them from TAB_USE and
    // confirm() packs them back, so TAB_USE inside fk1_ is out of date in between.
    vorrun::ClassifierValues values_;
    // The payer and salesman ticks are not part of FK. LoadWindow() derives them from a non-zero
    // id, so a tick without a chosen person is gone at the next opening.
    std::uint8_t czyPlat_ = 0;
    std::string nazwaPlatnika_;
    std::uint8_t czyHandl_ = 0;
    std::string handlowiec_;
    std::uint8_t checkPola_ = 0;
    // Filled by confirm() after the ranges pass; run() still hands it out just for a completed
    // response.
    std::string result_;
    // The window's own copies of the cached lists. Their order must equal that of the rows in the
    // controls, since takeListChoice() goes from a row number to an id through them.
    std::vector<ListEntry> classifications_;
    std::vector<ListEntry> priceGroups_;
    // Filled once by build() and left alone afterwards, so pointers from bindingOf() stay valid
    // while the window lives.
    std::vector<Binding> bindings_;

    // Control numbers handed out by the form; 0 until build() adds the control.
    int klasList_ = 0, klasRefresh_ = 0, grupList_ = 0, grupRefresh_ = 0;
    int numer_ = 0, kod_ = 0, wojewodztwo_ = 0, wojewodztwoButton_ = 0, kraj_ = 0, krajButton_ = 0;
    int czyLimit_ = 0, limit_ = 0, limitDo_ = 0;
    int czyTerminNal_ = 0, terminNal_ = 0, terminNalDo_ = 0;
    int czyTerminZob_ = 0, terminZob_ = 0, terminZobDo_ = 0;
    int czyPlatBox_ = 0, nazwaPlatnikaField_ = 0, platnikButton_ = 0;
    int czyHandlBox_ = 0, handlowiecField_ = 0, handlowiecButton_ = 0;
    int zablokowany_ = 0, czysc_ = 0, polaDodatkowe_ = 0, ok_ = 0;
};

FiltrKontrahentaWindow::FiltrKontrahentaWindow()
    : WindowShape(std::string(kProcedure), std::string(kTitle)) {
    // These values hold just until LoadWindow() replaces the copy with the shared group. Code 2 is
    // the "wszyscy" choice of the VAT option.
    fk1_ = FK{};
    fk1_.DOST_ODB = 0;
    fk1_.PLATNIKVAT = 2;
    build();
}

std::string FiltrKontrahentaWindow::run() {
    Run();
    // The response decides, not the text: any ending other than a completed one gives an empty
    // string.
    return Response == temba::RequestCompleted ? result_ : std::string();
}

// Adds a prompt and its entry as a pair and returns the entry's number. The prompt's name is
// derived from the entry's, so "?FK1:KOD" gets "?FK1:KOD:Prompt".
int FiltrKontrahentaWindow::addEntry(std::string prompt, std::string use, std::string picture,
                                     int parent) {
    win::Window& w = form();
    // This must come before the next add, which moves the name out of use and would leave nothing
    // to build the prompt's name from.
    w.add(Kind::Prompt, use + ":Prompt", std::move(prompt), parent);
    const int feq = w.add(Kind::Entry, std::move(use), {}, parent);
    w.control(feq).picture = std::move(picture);
    return feq;
}

void FiltrKontrahentaWindow::bind(int feq,
                                  std::variant<TextBinding, ByteField, LongField, MoneyField> f) {
    bindings_.push_back({feq, f});
}

void FiltrKontrahentaWindow::bindText(int feq, TextField field, std::size_t width) {
    bind(feq, TextBinding{field, width});
}

// Creates the controls from the outside in, because a child needs its parent's number. Controls
// bound here are shown and read by the generic code in showField() and take(); the rest are
// handled by name in display(), take() or TakeAccepted().
void FiltrKontrahentaWindow::build() {
    win::Window& w = form();
    const int header = w.add(Kind::String, "?Header", "Filtr kontrahenta");
    w.control(header).font.face = "Arial CE";
    const int sheet = w.add(Kind::Sheet, "?Sheet1");
    const int tab1 = w.add(Kind::Tab, "?Tab1", "&1) Dane podstawowe", sheet);

    const int kinds = w.add(Kind::Group, "?GroupKlasyfikacja", "Klasyfikacja kontrahenta", tab1);
    const int dostOdb = w.add(Kind::Option, "?FK1:DOST_ODB", "&Typ", kinds);
    const char* kindCaptions[] = {"wszyscy", "dostawcy", "odbiorcy", "dostawcy i odbiorcy"};
    for (int k = 0; k < 4; ++k) {
        const int radio = w.add(Kind::Radio, "?FK1:DOST_ODB:Radio" + std::to_string(k + 1),
                                kindCaptions[k], dostOdb);
        // The radio's value is its position as text, and take() turns it into the byte stored in
        // DOST_ODB: "odbiorcy" is the third radio and is stored as 2.
        w.control(radio).radioValue = std::to_string(k);
    }
    bind(dostOdb, &FK::DOST_ODB);
    const int platnikVat = w.add(Kind::Option, "?FK1:PLATNIKVAT", "&Płatnik VAT", kinds);
    // Here the stored codes don't follow the order on screen: the first radio stands for 2, the
    // second for 1 and the third for 3. None of them stands for 0, which LoadWindow() has to
    // replace.
    const std::pair<const char*, const char*> vatCaptions[] = {
        {"wszyscy", "2"}, {"płatnicy vat", "1"}, {"inni", "3"}};
    for (int k = 0; k < 3; ++k) {
        const int radio = w.add(Kind::Radio, "?FK1:PLATNIKVAT:Radio" + std::to_string(k + 1),
                                vatCaptions[k].first, platnikVat);
        w.control(radio).radioValue = vatCaptions[k].second;
    }
    bind(platnikVat, &FK::PLATNIKVAT);
    w.add(Kind::Prompt, "?ListKlas:Prompt", "&Klasyfikacja", kinds);
    klasList_ = w.add(Kind::List, "?ListKlas", {}, kinds);
    // The column shows 29 characters, the length to which readList() cuts the names.
    w.control(klasList_).format = "116L(2)|M~Klasyfikacja~@s29@";
    klasRefresh_ = w.add(Kind::Button, "?OdswiezKlas", {}, kinds);
    w.control(klasRefresh_).tip = "Odśwież listę klasyfikacji";
    w.add(Kind::Prompt, "?ListGrup:Prompt", "&Grupa cenowa", kinds);
    grupList_ = w.add(Kind::List, "?ListGrup", {}, kinds);
    w.control(grupList_).format = "116L(2)|M~Grupa cenowa~@s29@";
    grupRefresh_ = w.add(Kind::Button, "?OdswiezGrup", {}, kinds);
    w.control(grupRefresh_).tip = "Odśwież listę grup cenowych";
    bind(w.add(Kind::Check, "?FK1:KONTRAHENTUE", "Kontrahent UE", kinds), &FK::KONTRAHENTUE);

    const int ident = w.add(Kind::Group, "?GroupIdentyfikacja", "Identyfikacja kontrahenta", tab1);
    // Left unbound on purpose of its rules: the number is kept as text, may hold digits alone and
    // is shown blank when zero. take() and display() treat it separately.
    numer_ = addEntry("Nume&r", "?FK1:ID_KONTRAHENTA", "n_12B", ident);
    bindText(addEntry("&Nazwa", "?FK1:NAZWA", "s49", ident), &FK::NAZWA, 49);
    bindText(addEntry("Nazwa pełna", "?FK1:NAZWA_PELNA", "s100", ident), &FK::NAZWA_PELNA, 100);
    kod_ = addEntry("Kod &pocz.", "?FK1:KOD", std::string(kPostcodePicture), ident);
    bindText(kod_, &FK::KOD, 6);
    bindText(addEntry("&Miasto", "?FK1:MIASTO", "s29", ident), &FK::MIASTO, 29);
    bindText(addEntry("&Ulica", "?FK1:ULICA", "s29", ident), &FK::ULICA, 29);
    wojewodztwo_ = addEntry("Woj&ewódz.", "?FK1:WOJEWODZTWO", "s30", ident);
    bindText(wojewodztwo_, &FK::WOJEWODZTWO, 30);
    wojewodztwoButton_ = w.add(Kind::Button, "?WybierzWojewodztwo", "...", ident);
    kraj_ = addEntry("Kr&aj", "?FK1:KRAJ", "s4", ident);
    // Bound for display, but TakeAccepted() keeps it away from take(), because a typed symbol is
    // first looked up in KRAJE.
    bindText(kraj_, &FK::KRAJ, 4);
    krajButton_ = w.add(Kind::Button, "?WybierzKraj", "...", ident);
    bindText(addEntry("&Wyróżnik", "?FK1:WYROZNIK", "s50", ident), &FK::WYROZNIK, 50);

    const int tab2 = w.add(Kind::Tab, "?Tab2", "&2) Zakresy, inne", sheet);
    const int trade = w.add(Kind::Group, "?GroupWarunki", "Warunki handlowe kontrahenta", tab2);
    czyLimit_ = w.add(Kind::Check, "?FK1:CZY_LIMIT", "&Limit kupiecki", trade);
    bind(czyLimit_, &FK::CZY_LIMIT);
    limit_ = addEntry("od", "?FK1:LIMIT", std::string(kMoneyPicture), trade);
    bind(limit_, &FK::LIMIT);
    limitDo_ = addEntry("do", "?FK1:LIMIT_DO", std::string(kMoneyPicture), trade);
    bind(limitDo_, &FK::LIMIT_DO);
    czyTerminNal_ = w.add(Kind::Check, "?FK1:CZY_TERMINNAL", "Termin n&ależności", trade);
    bind(czyTerminNal_, &FK::CZY_TERMINNAL);
    terminNal_ = addEntry("od", "?FK1:TERMINNAL", std::string(kDaysPicture), trade);
    bind(terminNal_, &FK::TERMINNAL);
    terminNalDo_ = addEntry("do", "?FK1:TERMINNAL_DO", std::string(kDaysPicture), trade);
    bind(terminNalDo_, &FK::TERMINNAL_DO);
    czyTerminZob_ = w.add(Kind::Check, "?FK1:CZY_TERMINZOB", "Termin &zobowiązań", trade);
    bind(czyTerminZob_, &FK::CZY_TERMINZOB);
    terminZob_ = addEntry("od", "?FK1:TERMINZOB", std::string(kDaysPicture), trade);
    bind(terminZob_, &FK::TERMINZOB);
    terminZobDo_ = addEntry("do", "?FK1:TERMINZOB_DO", std::string(kDaysPicture), trade);
    bind(terminZobDo_, &FK::TERMINZOB_DO);
    czyPlatBox_ = w.add(Kind::Check, "?CZY_PLAT", "&Płatnik", trade);
    // Shows just the name of the chosen payer. The id that goes into the filter is set by
    // choosePayer(), so the text can't be typed; the salesman's entry below works alike.
    nazwaPlatnikaField_ = w.add(Kind::Entry, "?NAZWA_PLATNIKA", {}, trade);
    w.control(nazwaPlatnikaField_).readOnly = true;
    w.control(nazwaPlatnikaField_).skip = true;
    platnikButton_ = w.add(Kind::Button, "?WybierzPlatnika", "...", trade);
    czyHandlBox_ = w.add(Kind::Check, "?CZY_HANDL", "&Handlowiec", trade);
    handlowiecField_ = w.add(Kind::Entry, "?HANDLOWIEC", {}, trade);
    w.control(handlowiecField_).readOnly = true;
    w.control(handlowiecField_).skip = true;
    handlowiecButton_ = w.add(Kind::Button, "?WybierzHandlowca", "...", trade);
    bindText(addEntry("Numer konta bankowego", "?FK1:NUMER_KONTA", "s49", tab2), &FK::NUMER_KONTA,
             49);
    const int blocks = w.add(Kind::Group, "?GroupBlokady", "Blokady", tab2);
    // Unbound, since the control holds a caption while the field holds its position in
    // kBlockingChoices.
    zablokowany_ = w.add(Kind::DropList, "?FK1:ZABLOKOWANY", {}, blocks);
    for (const std::string& choice : kBlockingChoices) {
        w.control(zablokowany_).rows.push_back({win::Cell(choice)});
    }
    bindText(addEntry("Uwagi", "?FK1:UWAGI", "s99", tab2), &FK::UWAGI, 99);

    w.add(Kind::String, "?CzyscKlawisz", "Ctrl+C");
    czysc_ = w.add(Kind::Button, "?Czysc", "Czyść ustawienia");
    w.control(czysc_).keyCode = win::key::Ctrl + win::key::letter('C');
    w.add(Kind::String, "?PolaKlawisz", "Ctrl+P");
    polaDodatkowe_ = w.add(Kind::Check, "?CHECK_POLA", "Pola dodatkowe");
    w.add(Kind::String, "?OKKlawisz", "F10");
    ok_ = w.add(Kind::Button, "?OK", "Zatwierdź");
    w.control(ok_).keyCode = win::key::F10;
    w.control(ok_).isDefault = true;
    w.add(Kind::String, "?CancelKlawisz", "Esc");
    // The member comes from the base window; TakeAccepted() compares against it to let a cancel
    // through without reading any entry.
    cancelButton = w.add(Kind::Button, "?Cancel", "Zamknij");
    w.control(cancelButton).keyCode = win::key::Esc;
}

// Gives null for controls without a field, such as buttons and the two lists; take() reads that as
// nothing to store.
const Binding* FiltrKontrahentaWindow::bindingOf(int feq) const {
    auto it = std::find_if(bindings_.begin(), bindings_.end(),
                           [feq](const Binding& b) { return b.feq == feq; });
    return it == bindings_.end() ? nullptr : &*it;
}

Level FiltrKontrahentaWindow::LoadWindow() {
    fk1_ = fk();
    // The values must be unpacked before the next call, which receives them and answers with the
    // state of the "Pola dodatkowe" box.
    values_ = vorrun::classifierValues(fk1_.TAB_USE);
    checkPola_ = vorrun::KLASYFIKATORY_INITUSE(kClassifierKind, "", 0, values_);
    classifications_ = contractorList(ListKind::Classifications, false);
    priceGroups_ = contractorList(ListKind::PriceGroups, false);
    // 0 matches none of the VAT radios and would leave the option without a selection, so it
    // becomes 2, "wszyscy".
    if (fk1_.PLATNIKVAT == 0) {
        fk1_.PLATNIKVAT = 2;
    }
    // The group keeps just the id, so the name is fetched from the server for display. The tick
    // follows from the id and enables the button for choosing another payer.
    if (fk1_.ID_PLATNIKA != 0) {
        nazwaPlatnika_ = temba::cutToCharacters(
            vorrun::FUNCSQL("select nazwa from kontrahent where id_kontrahenta=" +
                            db::sqlNumber(fk1_.ID_PLATNIKA)),
            kPayerNameLength);
        czyPlat_ = 1;
    }
    if (fk1_.ID_HANDLOWCA != 0) {
        handlowiec_ = temba::cutToCharacters(
            vorrun::FUNCSQL("select nazwisko+' '+imie_1 from pracownik where id_pracownika=" +
                            db::sqlNumber(fk1_.ID_HANDLOWCA)),
            kSalesmanNameLength);
        czyHandl_ = 1;
    }
    showList(klasList_, classifications_, fk1_.ID_KLAS);
    showList(grupList_, priceGroups_, fk1_.ID_GRUP);
    // Comes last because it copies the names, ticks and fields prepared above into the controls.
    display();
    return Level::Benign;
}

void FiltrKontrahentaWindow::SetAlerts() {
    // The base's own alerts are kept and Ctrl+P is added to them; without it TakeEvent() would get
    // no alert for that key.
    WindowShape::SetAlerts();
    form().alert(win::key::Ctrl + win::key::letter('P'));
}

// The rows of a list; the highlight on the row of the id (none when the list lacks it).
void FiltrKontrahentaWindow::showList(int list, const std::vector<ListEntry>& rows, double id) {
    win::Control& control = form().control(list);
    control.rows.clear();
    // Stays 0, no highlight, when no row has the id. The id itself remains in the working copy
    // until the user picks a row.
    control.current = 0;
    for (const ListEntry& row : rows) {
        control.rows.push_back({win::Cell(row.name)});
        // The number of rows so far is the one-based position of the row just added. Should an id
        // occur twice, the first row keeps the highlight.
        if (row.id == id && control.current == 0) {
            control.current = static_cast<int>(control.rows.size());
        }
    }
}

// Text goes out as it stands and bytes as plain digits, which is the form radio and check values
// are compared in. Day counts and amounts pass through their pictures.
void FiltrKontrahentaWindow::showField(const Binding& binding) {
    win::Window& w = form();
    std::string text;
    if (const auto* t = std::get_if<TextBinding>(&binding.field)) {
        text = fk1_.*(t->field);
    } else if (const auto* b = std::get_if<ByteField>(&binding.field)) {
        text = std::to_string(fk1_.*(*b));
    } else if (const auto* l = std::get_if<LongField>(&binding.field)) {
        text = formatPicture(fk1_.*(*l), kDaysPicture);
    } else if (const auto* m = std::get_if<MoneyField>(&binding.field)) {
        text = formatPicture(fk1_.*(*m), kMoneyPicture);
    }
    w.setValue(binding.feq, std::move(text));
}

// Redraws the bound controls from the working copy, so anything typed but not yet taken is
// overwritten. Handlers change fk1_ or the ticks first and call this afterwards.
void FiltrKontrahentaWindow::display() {
    win::Window& w = form();
    for (const Binding& binding : bindings_) {
        showField(binding);
    }
    const std::string_view number = trimmed(fk1_.ID_KONTRAHENTA);
    // A number made of zeros, or an empty one, is shown blank: "000" gives an empty entry, while
    // "0012" is shown as it stands.
    const bool zero =
        isDigits(number) && std::strtoll(std::string(number).c_str(), nullptr, 10) == 0;
    w.setValue(numer_, zero ? std::string() : std::string(number));
    w.setValue(zablokowany_, fk1_.ZABLOKOWANY < kBlockingChoices.size()
                                 ? kBlockingChoices[fk1_.ZABLOKOWANY]
                                 : std::string());
    // The list counts rows from 1, the field from 0: a stored 1 highlights row 2, "zablokowani". A
    // value beyond the choices gives an empty text and no highlight.
    w.control(zablokowany_).current =
        fk1_.ZABLOKOWANY < kBlockingChoices.size() ? fk1_.ZABLOKOWANY + 1 : 0;
    w.setValue(czyPlatBox_, std::to_string(czyPlat_));
    w.setValue(nazwaPlatnikaField_, nazwaPlatnika_);
    w.setValue(czyHandlBox_, std::to_string(czyHandl_));
    w.setValue(handlowiecField_, handlowiec_);
    w.setValue(polaDodatkowe_, std::to_string(checkPola_));
    updateEnables();
}

// Bounds can be edited just while their box is ticked, and the lookup buttons work just with
// theirs. It depends on fk1_ and the tick members being up to date, so it runs at the end of
// display().
void FiltrKontrahentaWindow::updateEnables() {
    win::Window& w = form();
    auto enable = [&w](int feq, bool on) {
        if (on) {
            w.enable(feq);
        } else {
            w.disable(feq);
        }
    };
    enable(limit_, fk1_.CZY_LIMIT != 0);
    enable(limitDo_, fk1_.CZY_LIMIT != 0);
    enable(terminNal_, fk1_.CZY_TERMINNAL != 0);
    enable(terminNalDo_, fk1_.CZY_TERMINNAL != 0);
    enable(terminZob_, fk1_.CZY_TERMINZOB != 0);
    enable(terminZobDo_, fk1_.CZY_TERMINZOB != 0);
    enable(platnikButton_, czyPlat_ != 0);
    enable(handlowiecButton_, czyHandl_ != 0);
}

// The entry goes back to its last accepted text and regains the focus, so the refused text is
// neither stored nor left on screen.
bool FiltrKontrahentaWindow::refuseEntry(int feq, std::string_view message) {
    vorrun::MSG_OSTRZEZENIE(message);
    form().restore(feq);
    form().select(feq);
    return false;
}

bool FiltrKontrahentaWindow::take(int feq) {
    win::Window& w = form();
    const std::string text = w.value(feq);
    if (feq == numer_) {
        const std::string_view digits = trimmed(text);
        // Blank text is accepted and clears the number. Thirteen digits are refused, as is any
        // sign or letter.
        if (!isDigits(digits) || digits.size() > kNumberDigits) {
            return refuseEntry(feq, refusedEntryMessage(std::nullopt));
        }
        fk1_.ID_KONTRAHENTA = std::string(digits);
        return true;
    }
    if (feq == zablokowany_) {
        auto it = std::find(kBlockingChoices.begin(), kBlockingChoices.end(), text);
        // A text outside the choices is stored as 0, "wszyscy", which means no restriction by
        // blocking.
        fk1_.ZABLOKOWANY = it == kBlockingChoices.end()
                               ? 0
                               : static_cast<std::uint8_t>(it - kBlockingChoices.begin());
        return true;
    }
    const Binding* binding = bindingOf(feq);
    if (binding == nullptr) {
        return true;
    }
    if (const auto* t = std::get_if<TextBinding>(&binding->field)) {
        // Just the postcode is checked against a picture among the text fields, and a blank one
        // passes. What is stored is the text as typed, not its stripped form, so "12-345" keeps
        // its hyphen and fills the six characters.
        if (feq == kod_ && !trimmed(text).empty() && !tryDeformatPicture(text, kPostcodePicture)) {
            return refuseEntry(feq, refusedEntryMessage(std::nullopt));
        }
        fk1_.*(t->field) = temba::cutToCharacters(text, t->width);
    } else if (const auto* b = std::get_if<ByteField>(&binding->field)) {
        // Serves options and check boxes, whose values are short digit strings; text that is not a
        // number gives 0.
        fk1_.*(*b) = static_cast<std::uint8_t>(std::strtol(text.c_str(), nullptr, 10));
    } else if (const auto* l = std::get_if<LongField>(&binding->field)) {
        // The range is checked while the value is still a double, because casting one that doesn't
        // fit into int32_t is undefined.
        std::optional<double> value = typedNumber(text, kDaysPicture, kLongRange);
        if (!value) {
            return refuseEntry(feq, refusedEntryMessage(kLongRange));
        }
        fk1_.*(*l) = static_cast<std::int32_t>(*value);
    } else if (const auto* m = std::get_if<MoneyField>(&binding->field)) {
        std::optional<Decimal> value = typedMoney(text);
        if (!value) {
            return refuseEntry(feq, refusedEntryMessage(std::nullopt));
        }
        fk1_.*(*m) = *value;
    }
    // Numbers are written back so that the entry shows the stored value in its picture. Text stays
    // as the user typed it.
    if (!std::holds_alternative<TextBinding>(binding->field)) {
        showField(*binding);  // a number as its picture shows it
    }
    // Must follow the redraw above; taken earlier, the saved text would be the raw typing and not
    // the formatted number.
    w.control(feq).savedValue = w.value(feq);  // what a later refusal goes back to
    return true;
}

// Unlike refuseEntry(), this leaves the value in place, in the entry and in the working copy. The
// user can correct it, and rangesHold() catches it again at confirmation.
bool FiltrKontrahentaWindow::refuseRange(int upper, std::string_view message) {
    vorrun::MSG_OSTRZEZENIE(message);
    form().select(upper);
    return false;
}

// The three ranges in use, in the window's order.
bool FiltrKontrahentaWindow::rangesHold() {
    // Equal bounds are allowed: 500 to 500 passes, 500 to 499.99 is refused. The first failing
    // range ends the check, so one message appears at a time.
    if (fk1_.CZY_LIMIT != 0 && fk1_.LIMIT_DO < fk1_.LIMIT) {
        return refuseRange(limitDo_, kBadLimitRange);
    }
    if (fk1_.CZY_TERMINNAL != 0 && fk1_.TERMINNAL_DO < fk1_.TERMINNAL) {
        return refuseRange(terminNalDo_, kBadReceivablesRange);
    }
    if (fk1_.CZY_TERMINZOB != 0 && fk1_.TERMINZOB_DO < fk1_.TERMINZOB) {
        return refuseRange(terminZobDo_, kBadLiabilitiesRange);
    }
    return true;
}

Level FiltrKontrahentaWindow::TakeEvent() {
    const win::Event& e = event();
    // The key is handled completely here and not passed to the base; the notify level tells the
    // event loop so.
    if (e.code == win::event::AlertKey && e.key == win::key::Ctrl + win::key::letter('P')) {
        additionalFields();
        return Level::Notify;
    }
    return WindowShape::TakeEvent();
}

// Order matters: the two term bounds first, then the base class, then storing the entry, and last
// the action of the control. Because take() comes before the actions, they find the new value
// already in fk1_.
Level FiltrKontrahentaWindow::TakeAccepted() {
    const int field = event().field;
    // The payment-term ranges are checked before anything else is done with the entry.
    if (field == terminNalDo_ || field == terminZobDo_) {
        if (!take(field)) {
            return Level::Benign;
        }
        if (field == terminNalDo_ && fk1_.TERMINNAL_DO < fk1_.TERMINNAL) {
            refuseRange(field, kBadReceivablesRange);
            return Level::Benign;
        }
        if (field == terminZobDo_ && fk1_.TERMINZOB_DO < fk1_.TERMINZOB) {
            refuseRange(field, kBadLiabilitiesRange);
            return Level::Benign;
        }
    }
    Level level = WindowShape::TakeAccepted();
    // Anything but a benign level means that the base has settled the event. Cancel stops here as
    // well, so an invalid entry can't hold the window open.
    if (level != Level::Benign || field == cancelButton) {
        return level;
    }
    // The two term bounds were stored above, and the country entry is stored by acceptCountry().
    // For buttons take() finds no binding and simply lets them pass.
    if (field != terminNalDo_ && field != terminZobDo_ && field != kraj_ && !take(field)) {
        return Level::Benign;
    }
    if (field == klasList_ || field == grupList_) {
        takeListChoice(field);
    } else if (field == klasRefresh_) {
        refreshList(ListKind::Classifications);
    } else if (field == grupRefresh_) {
        refreshList(ListKind::PriceGroups);
    } else if (field == wojewodztwoButton_) {
        chooseProvince();
    } else if (field == kraj_) {
        acceptCountry();
    } else if (field == krajButton_) {
        chooseCountry();
    } else if (field == czyLimit_ || field == czyTerminNal_ || field == czyTerminZob_) {
        // The tick is bound, so it is already in fk1_ when rangeBox() looks at it.
        rangeBox(field);
    } else if (field == limitDo_ && fk1_.LIMIT_DO < fk1_.LIMIT) {
        // Just the upper bound is compared on entry. With 100 to 200, raising "od" to 300 is
        // accepted here, and the inverted range is refused in confirm().
        refuseRange(field, kBadLimitRange);
    } else if (field == czyPlatBox_) {
        payerBox();
    } else if (field == platnikButton_) {
        choosePayer();
    } else if (field == czyHandlBox_) {
        salesmanBox();
    } else if (field == handlowiecButton_) {
        chooseSalesman();
    } else if (field == polaDodatkowe_) {
        additionalFields();
    } else if (field == czysc_) {
        clearSettings();
    } else if (field == ok_) {
        confirm();
    }
    return Level::Benign;
}

Level FiltrKontrahentaWindow::TakeNewSelection() {
    const int field = event().field;
    // Moving the highlight is enough to choose; the row needn't be accepted for its id to reach
    // the working copy.
    if (field == klasList_ || field == grupList_) {
        takeListChoice(field);
    }
    return WindowShape::TakeNewSelection();
}

Level FiltrKontrahentaWindow::TakeCloseEvent() {
    // Closed without "Zatwierdź": nothing was confirmed.
    if (Response == 0) {
        Response = temba::RequestCancelled;
    }
    return WindowShape::TakeCloseEvent();
}

// Turns the highlighted row into the id in the working copy. With no highlight the id is left
// alone.
void FiltrKontrahentaWindow::takeListChoice(int list) {
    const bool classifications = list == klasList_;
    const std::vector<ListEntry>& rows = classifications ? classifications_ : priceGroups_;
    const int current = form().control(list).current;
    if (current < 1 || current > static_cast<int>(rows.size())) {
        return;
    }
    // Rows count from 1 and the vector from 0: row 1 gives entry 0, "wszystkie", with id 0.
    const double id = rows[static_cast<std::size_t>(current - 1)].id;
    (classifications ? fk1_.ID_KLAS : fk1_.ID_GRUP) = id;
}

// The list read again; its highlight stays on the working copy's row.
void FiltrKontrahentaWindow::refreshList(ListKind kind) {
    if (kind == ListKind::Classifications) {
        // Forces a new read, which also replaces the process-wide copy, so windows opened later
        // get the fresh rows too. The member and the control's rows must be replaced together to
        // keep their positions equal.
        classifications_ = contractorList(kind, true);
        showList(klasList_, classifications_, fk1_.ID_KLAS);
    } else {
        priceGroups_ = contractorList(kind, true);
        showList(grupList_, priceGroups_, fk1_.ID_GRUP);
    }
}

void FiltrKontrahentaWindow::chooseProvince() {
    // The current name is put into the shared record before the browse opens, and the choice is
    // read from the same record afterwards.
    siblings::wojewodztwo().NAZWA = fk1_.WOJEWODZTWO;
    // The request has to be set right before the call, as it tells the browse to work as a picker;
    // the response is examined right after it returns.
    temba::GLOBALREQUEST = temba::SelectRecord;
    siblings::WOJEWODZTWO_BRW();
    if (temba::GLOBALRESPONSE == temba::RequestCompleted) {
        fk1_.WOJEWODZTWO = temba::cutToCharacters(siblings::wojewodztwo().NAZWA, 30);
    }
    // The redraw happens after a cancelled choice as well, and the focus moves on to the country
    // either way.
    display();
    form().select(kraj_);
}

// A symbol KRAJE lacks is looked up; false when the user left the lookup without a choice.
bool FiltrKontrahentaWindow::lookUpCountry() {
    // Hands the typed symbol to the browse through the shared record, which on a completed choice
    // holds the selected country.
    siblings::kraje().SYM_KRAJU = fk1_.KRAJ;
    temba::GLOBALREQUEST = temba::SelectRecord;
    siblings::KRAJ_BRW();
    if (temba::GLOBALRESPONSE != temba::RequestCompleted) {
        return false;
    }
    fk1_.KRAJ = temba::cutToCharacters(siblings::kraje().SYM_KRAJU, 4);
    return true;
}

void FiltrKontrahentaWindow::acceptCountry() {
    win::Window& w = form();
    fk1_.KRAJ = temba::cutToCharacters(w.value(kraj_), 4);
    // A blank symbol is accepted without a query and stands for no country condition being typed.
    if (!clippedView(fk1_.KRAJ).empty()) {
        // An empty answer counts as an unknown symbol and opens the lookup. A known one skips it.
        const bool known = !vorrun::FUNCSQL("select SYM_KRAJU from KRAJE where SYM_KRAJU=" +
                                            vorrun::sqlText(clippedView(fk1_.KRAJ)))
                                .empty();
        if (!known && !lookUpCountry()) {
            // Returns before the redraw and puts the user back on the entry, since no country was
            // chosen.
            w.select(kraj_);
            return;
        }
    }
    display();
}

void FiltrKontrahentaWindow::chooseCountry() {
    // The answer isn't needed: after a cancel fk1_.KRAJ is unchanged and the redraw shows it as
    // before.
    lookUpCountry();
    display();
}

// Unticking a box zeroes its bounds, so old limits don't come back when it is ticked again.
// Ticking changes no bounds; the redraw just enables the entries.
void FiltrKontrahentaWindow::rangeBox(int box) {
    if (box == czyLimit_ && fk1_.CZY_LIMIT == 0) {
        // Zero is rounded to two places as typedMoney() does with typed amounts, so both come in
        // the same form.
        fk1_.LIMIT = Decimal().rounded(2);
        fk1_.LIMIT_DO = Decimal().rounded(2);
    } else if (box == czyTerminNal_ && fk1_.CZY_TERMINNAL == 0) {
        fk1_.TERMINNAL = 0;
        fk1_.TERMINNAL_DO = 0;
    } else if (box == czyTerminZob_ && fk1_.CZY_TERMINZOB == 0) {
        fk1_.TERMINZOB = 0;
        fk1_.TERMINZOB_DO = 0;
    }
    display();
}

void FiltrKontrahentaWindow::payerBox() {
    // Read from the control itself, because the tick has no binding and take() stored nothing for
    // it.
    czyPlat_ = form().value(czyPlatBox_) == "1" ? 1 : 0;
    if (czyPlat_ == 0) {
        // The id and the name are cleared together; an id left behind would keep restricting the
        // filter with no payer shown.
        fk1_.ID_PLATNIKA = 0;
        nazwaPlatnika_.clear();
    }
    display();
}

void FiltrKontrahentaWindow::choosePayer() {
    temba::GLOBALREQUEST = temba::SelectRecord;
    siblings::KONTRAHENT1_BRW();
    // Name and id are taken from the same record in one go. After a cancel both keep their former
    // values.
    if (temba::GLOBALRESPONSE == temba::RequestCompleted) {
        nazwaPlatnika_ = temba::cutToCharacters(siblings::kontrahent1().NAZWA, kPayerNameLength);
        fk1_.ID_PLATNIKA = siblings::kontrahent1().ID_KONTRAHENTA;
    }
    display();
}

// Works like payerBox(): unticking drops the id along with the name, ticking just enables the
// lookup button.
void FiltrKontrahentaWindow::salesmanBox() {
    czyHandl_ = form().value(czyHandlBox_) == "1" ? 1 : 0;
    if (czyHandl_ == 0) {
        fk1_.ID_HANDLOWCA = 0;
        handlowiec_.clear();
    }
    display();
}

void FiltrKontrahentaWindow::chooseSalesman() {
    temba::GLOBALREQUEST = temba::SelectRecord;
    siblings::PRACOWNIK_BRW();
    if (temba::GLOBALRESPONSE == temba::RequestCompleted) {
        const siblings::PRACOWNIK& employee = siblings::pracownik();
        fk1_.ID_HANDLOWCA = employee.ID_PRACOWNIKA;
        // Surname first, then the given name, the same order as the query in LoadWindow(), so the
        // text looks the same after reopening.
        handlowiec_ =
            temba::cutToCharacters(employee.NAZWISKO + " " + employee.IMIE_1, kSalesmanNameLength);
    }
    display();
}

// Reached from both Ctrl+P and a click on the box. The box is then set from the returned state, so
// the click's own tick doesn't count.
void FiltrKontrahentaWindow::additionalFields() {
    checkPola_ = vorrun::KLASYFIKATORY_OKNO(kClassifierKind, "", 0, values_);
    form().setValue(polaDodatkowe_, std::to_string(checkPola_));
}

// Resets the window but not the shared group: the cleared state is stored just when the user
// confirms, and closing instead keeps the former filter.
void FiltrKontrahentaWindow::clearSettings() {
    fk1_ = FK{};
    // The unpacked values must go too, or confirm() would pack the old ones back into TAB_USE.
    values_ = vorrun::ClassifierValues{};
    fk1_.PLATNIKVAT = 2;
    fk1_.DOST_ODB = 0;
    nazwaPlatnika_.clear();
    handlowiec_.clear();
    czyPlat_ = 0;
    czyHandl_ = 0;
    // The highlights are moved by hand since display() doesn't touch the lists. Row 1 is
    // "wszystkie"; 0 means that there are no rows to highlight.
    form().control(klasList_).current = classifications_.empty() ? 0 : 1;
    form().control(grupList_).current = priceGroups_.empty() ? 0 : 1;
    checkPola_ = 0;
    result_.clear();
    display();
}

void FiltrKontrahentaWindow::confirm() {
    // Brings TAB_USE up to date before the copy is stored and the condition built from it.
    fk1_.TAB_USE = vorrun::packClassifierValues(values_);
    // An inverted range would select nobody: it is refused here as at its upper bound.
    if (!rangesHold()) {
        return;
    }
    // Stored after the range check, so a refused confirmation leaves the shared group unchanged
    // and the window open.
    setFk(fk1_);
    result_ = FiltrKontrahentaSQL(fk1_);
    // Set last, when the result is ready, because run() hands out result_ on the strength of this
    // response.
    SetResponse(temba::RequestCompleted);
}

}  // namespace

// Each call builds a new window, so nothing carries over between openings except the shared group
// and the cached lists.
std::string FiltrKontrahenta() {
    FiltrKontrahentaWindow window;
    return window.run();
}

void forgetContractorFilterLists() {
    // Takes the same lock as contractorList(), so it waits for a read in progress. Emptying the
    // rows forces the next call to read even for the same company; windows already open keep their
    // own copies.
    ListCaches& caches = listCaches();
    std::lock_guard guard(caches.lock);
    caches.classifications = ListCache{};
    caches.priceGroups = ListCache{};
}

}  // namespace qv::framework
