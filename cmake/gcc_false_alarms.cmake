# GCC's false alarms inside the standard library, switched off file by file.
#
# GCC 12's flow-based warnings look into std::string after inlining at -O2/-O3 and raise alarms
# that do not hold; each file below is named with the line of ours the alarm comes from. Only
# the warning named, only in that file, only with GCC: our own warnings stay on everywhere, and
# a new alarm elsewhere still shows (and, with QV_WERROR, stays a warning: see CMakeLists.txt).
# A file leaves the list when the alarm no longer shows for it.

# qv_gcc_false_alarm(WARNING FILE...): -Wno-WARNING for these sources (paths from the
# repository root), set in the folder that builds them.
function(qv_gcc_false_alarm warning)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    return()
  endif()
  foreach(file ${ARGN})
    set(path ${CMAKE_SOURCE_DIR}/${file})
    get_filename_component(folder ${path} DIRECTORY)
    if(EXISTS ${path})
      set_property(SOURCE ${path} DIRECTORY ${folder} APPEND PROPERTY COMPILE_OPTIONS
                   -Wno-${warning})
    endif()
  endforeach()
endfunction()

# -Wrestrict: a literal put before a temporary string ("x" + text(), "x" + std::to_string(n))
# becomes insert(0, literal) on the temporary, and GCC 12 takes that copy for one that may
# overlap by about 2^63 bytes (GCC bug 105329).
qv_gcc_false_alarm(restrict
  analyses/historia_war.cpp                                   # lines 349-353
  analyses/wyniki_rap.cpp                                     # lines 96, 104
  analyses/zestaw_dok_mag_war.cpp                             # lines 122, 123, 393
  bench/contractors/contractors_bench.cpp                     # line 66
  framework/classifier_checklist.cpp                          # line 102
  framework/runners/runners.cpp                               # line 218
  host/command_contractor_filter.cpp                          # line 36
  platform/db/demo/articles.cpp                               # line 93
  platform/db/demo/contractor_cases.cpp                       # line 491
  platform/db/demo/contractors.cpp                            # line 35
  platform/db/demo/dictionaries.cpp                           # lines 189, 255, 269
  platform/db/demo/vemor_cases.cpp                            # line 198
  platform/db/odbc/odbc_text.cpp                              # line 349
  platform/db/tsql_rewriter.cpp                               # lines 249, 1279
  platform/kit/pdf_content.cpp                                # line 252
  platform/runtime/windows/scripted_screen.cpp                # lines 209, 607
  platform/runtime/windows/window.cpp                         # lines 203, 205
  platform/temba/browse_class.cpp                             # lines 276, 286
  platform/vorrun/list_columns.cpp                            # lines 216, 224
  platform/vorrun/marks.cpp                                   # line 170
  platform/vorrun/settings.cpp                                # line 97
  platform/vorrun/variants.cpp                                # line 97
  registers_exports/rejestr_vat_sql.cpp                       # line 338
  registers_exports/rejestr_vat_war.cpp                       # lines 204, 205
  tests/framework_choice/choice_test.cpp                      # run_fixture.h, line 122
  tests/framework_choice/context_tables_test.cpp              # run_fixture.h, line 166
  tests/framework_contractors/filter_window_test.cpp          # line 130
  tests/framework_contractors/fk_test.cpp                     # line 102
  tests/framework_dispatch/dispatch_test.cpp                  # run_fixture.h, line 166
  tests/framework_dispatch/text_mode_lock_test.cpp            # run_fixture.h, lines 122, 166
  tests/framework_execrap/execrap_test.cpp                    # run_fixture.h, line 166
  tests/framework_raport_kontroli_systemu/option_window_test.cpp  # line 101
  tests/framework_runners/filtr_raportu_test.cpp              # runner_fixture.h, line 98
  tests/framework_zestawienia/zestawienia_test.cpp            # run_fixture.h, line 122
  tests/host/host_test.cpp                                    # line 93
  tests/host/ranking_host_test.cpp                            # line 37
  tests/invoices/classifier_checklist_test.cpp                # line 45
  tests/invoices/faktura_vat_war_test.cpp                     # line 190
  tests/invoices/paragon_host_test.cpp                        # line 100
  tests/platform/report/engine_test.cpp                       # line 348
  tests/platform/vorrun/classifiers_test.cpp                  # vorrun_fixture.h, line 60
  tests/platform/vorrun/free_sql_test.cpp                     # vorrun_fixture.h, line 60
  tests/platform/vorrun/marks_test.cpp                        # vorrun_fixture.h, line 60
  tests/platform/vorrun/settings_rights_test.cpp              # vorrun_fixture.h, line 60
  tests/platform/vorrun/variants_test.cpp                     # vorrun_fixture.h, line 60
  tests/platform/windows/window_test.cpp                      # line 56
  tests/registers_exports/vemor_rejestr/rejestr_do_vemora_test.cpp  # line 300
  tests/stock/stocktaking_host_test.cpp                       # line 84
  tests/warehouse_docs/position_values_test.cpp               # line 44
)

# -Wmaybe-uninitialized: a report::Layout written as a designated initializer leaves its
# Font's face to the member's default; GCC 12 follows the std::string's members through the
# aggregate's copy and calls them perhaps uninitialized.
qv_gcc_false_alarm(maybe-uninitialized
  tests/framework_printout/printout_texts_test.cpp            # line 232
  tests/platform/report/engine_test.cpp                       # lines 238 to 415
  tests/platform/report/output_test.cpp                       # line 222
  tests/platform/siblings/texprin_test.cpp                    # line 56
  tests/platform/vorrun/classifiers_test.cpp                  # line 84
)
