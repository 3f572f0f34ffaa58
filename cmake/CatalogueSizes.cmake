# PIPECALC_CATALOGUE_SIZES: how many sizes the built-in catalogue holds, with a comma between the
# thousands as the README writes it, for the texts that quote it: the sum of the pipe types' "walls"
# in the catalogue's input, which the generator holds to the input's rows and the compiler to the tree.
set(catalogue_input ${PROJECT_SOURCE_DIR}/tools/catalogue/catalogue-input.txt)
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${catalogue_input})
file(STRINGS ${catalogue_input} catalogue_facts REGEX "^walls = [0-9]+$")
set(catalogue_sizes 0)
foreach(fact IN LISTS catalogue_facts)
    string(REGEX MATCH "[0-9]+$" type_sizes "${fact}")
    math(EXPR catalogue_sizes "${catalogue_sizes} + ${type_sizes}")
endforeach()
string(REGEX REPLACE "([0-9])([0-9][0-9][0-9])$" "\\1,\\2" PIPECALC_CATALOGUE_SIZES "${catalogue_sizes}")
