# Turns the schema scripts into one C++ source: each file becomes a raw string literal.
# Called with -DOUTPUT=<file.cpp> -DTABLES=<a.sql;b.sql;...> -DINDEXES=<c.sql;...>,
# the lists in the order the scripts are applied.

function(append_scripts out_var array_name files)
  set(text "const SchemaScript ${array_name}[] = {\n")
  foreach(file ${files})
    file(READ ${file} sql)
    string(FIND "${sql}" ")qvsql\"" clash)
    if(NOT clash EQUAL -1)
      message(FATAL_ERROR "${file} holds the raw-string delimiter")
    endif()
    get_filename_component(name ${file} NAME)
    string(APPEND text "    {\"${name}\", R\"qvsql(${sql})qvsql\"},\n")
  endforeach()
  string(APPEND text "};\n")
  set(${out_var} "${${out_var}}${text}" PARENT_SCOPE)
endfunction()

string(REPLACE "|" ";" TABLES "${TABLES}")
string(REPLACE "|" ";" INDEXES "${INDEXES}")
set(source "// Generated from platform/db/schema/*.sql at build time; do not edit.\n")
string(APPEND source "#include \"platform/db/schema/schema.h\"\n\nnamespace qv::db {\nnamespace {\n")
append_scripts(source kTableScripts "${TABLES}")
append_scripts(source kIndexScripts "${INDEXES}")
string(APPEND source "}  // namespace\n\n")
string(APPEND source "std::span<const SchemaScript> tableScripts() { return kTableScripts; }\n")
string(APPEND source "std::span<const SchemaScript> indexScripts() { return kIndexScripts; }\n")
string(APPEND source "\n}  // namespace qv::db\n")

# Writes only on change, so that an unchanged schema does not rebuild its users.
set(old "")
if(EXISTS ${OUTPUT})
  file(READ ${OUTPUT} old)
endif()
if(NOT old STREQUAL source)
  file(WRITE ${OUTPUT} "${source}")
endif()
