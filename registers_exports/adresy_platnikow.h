#pragma once
// The payers' addresses of a register, read in one statement: on a connection beside the
// report's, a thread of its own reads dbo.QF_Func_AdresKontrahenta's answer for every payer and
// day of the register's rows at once (the latest dated address valid on the day, else the
// contractor's own), while the report prints. The report takes each answer when it reaches that
// row; where nothing can run beside the report's connection, or the statement fails, the report
// asks the function itself.

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/db/connection.h"

namespace qv::registers {

// The columns the registers read of the function: nazwa_pelna, nip, KOD_POCZTOWY, ULICA_LOKAL,
// MIEJSCOWOSC.
using Adres = std::vector<std::string>;

// The function's statement for a payer on a day.
std::string zapytanieAdresu(std::int32_t platnik, std::int32_t dzien);
// "payer,day", the key of a payer on a day.
std::string kluczAdresu(std::int32_t platnik, std::int32_t dzien);
// One statement giving, for every pair of pary (a statement with the columns platnik and
// dzien, each pair once), payer, day and the function's columns as above; no row for a payer
// that is not a contractor, as the function gives none.
std::string zapytanieAdresow(std::string_view pary);

class AdresyPlatnikow {
  public:
    // pary: as for zapytanieAdresow. Nothing when no connection can run beside this one.
    static std::unique_ptr<AdresyPlatnikow> start(db::Connection& connection,
                                                  std::string_view pary);
    ~AdresyPlatnikow();
    AdresyPlatnikow(const AdresyPlatnikow&) = delete;
    AdresyPlatnikow& operator=(const AdresyPlatnikow&) = delete;

    // Waits for the payer's address on the day. Nothing when the reader ended without it (a
    // failed statement, a pair the set does not hold): the caller then asks itself.
    std::optional<Adres> adres(const std::string& klucz);

  private:
    AdresyPlatnikow() = default;
    void czytaj(std::unique_ptr<db::Connection> connection, std::string sql);

    std::mutex mutex_;
    std::condition_variable ready_;
    std::unordered_map<std::string, Adres> adresy_;
    bool running_ = true;  // the statement still being read
    bool stop_ = false;
    std::thread reader_;
};

}  // namespace qv::registers
