# The supplier's contacts, fixed when the program is built: cache variables that main/ writes into
# the program as C++ strings, and whose mail and site the links hand to the desktop's opener. A
# value that would end its string early, or that the opener would take for an option or refuse (a
# blank, a character that an address may not hold), stops the configuring with a message.
# Included by main/CMakeLists.txt; `cmake -DSUPPLIER_...=VALUE -P` runs the same checks alone.
# Each value is the whole text of its label, caption included. A default changed here reaches only
# a new build folder: an existing one keeps the value in its cache (`cmake -U 'SUPPLIER_*'` drops it).
set(SUPPLIER_ADDRESS "123456, г. Примерный, ул. Трубная, д. 1, офис 10" CACHE STRING
    "Supplier's postal address on one line, postcode first: the whole text of its label")
set(SUPPLIER_PHONE1 "тел.: (3800) 12-34-51" CACHE STRING
    "Supplier's first telephone, area code in brackets: the whole text of its label, caption (тел.:) included")
set(SUPPLIER_PHONE2 "тел.: (3800) 12-34-52" CACHE STRING
    "Supplier's second telephone, area code in brackets: the whole text of its label, caption (тел.:) included")
set(SUPPLIER_PHONE3 "факс: (3800) 12-34-53" CACHE STRING
    "Supplier's third telephone, area code in brackets: the whole text of its label, caption (факс:) included")
set(SUPPLIER_MAIL "info@omrelit.example" CACHE STRING
    "Supplier's e-mail address, shown after the label \"e-mail: \" and opened as mailto:")
set(SUPPLIER_SITE "https://www.omrelit.example" CACHE STRING
    "Supplier's web address with its scheme, shown and opened as it stands")

foreach(value IN ITEMS SUPPLIER_ADDRESS SUPPLIER_PHONE1 SUPPLIER_PHONE2 SUPPLIER_PHONE3 SUPPLIER_MAIL SUPPLIER_SITE)
    if(${value} MATCHES "[\"\\\\]")
        message(FATAL_ERROR "${value} must not hold a quote or a backslash")
    endif()
endforeach()

# What an address may not hold anywhere, as Qt reads a link strictly (QUrl::StrictMode): blanks,
# and the characters that are never part of one.
set(not_in_address " \t\r\n<>{}|^`")
# A mail's name and its domain's labels: none of those, nor what ends them or stands for a route or
# a quoting in a mail address. Cyrillic letters pass, as a domain in the .рф zone has them.
set(mail_character "[^][${not_in_address}@(),;:%./?#]")
set(mail_name "${mail_character}+(\\.${mail_character}+)*")
if(NOT SUPPLIER_MAIL MATCHES "^${mail_name}@${mail_name}\\.${mail_character}+$")
    message(FATAL_ERROR "SUPPLIER_MAIL must be a mail address, a name and a domain such as "
                        "info@omrelit.example, without blanks; it is \"${SUPPLIER_MAIL}\"")
endif()
# A web address: http:// or https://, a host, an optional port, and a path, query or fragment whose
# percent signs each begin a character's code.
set(site_host "[^][${not_in_address}@:%/?#]+")
set(site_rest "([^${not_in_address}%]|%[0-9A-Fa-f][0-9A-Fa-f])*")
if(NOT SUPPLIER_SITE MATCHES "^https?://${site_host}(:[0-9]+)?([/?#]${site_rest})?$")
    message(FATAL_ERROR "SUPPLIER_SITE must be an http:// or https:// address such as "
                        "https://www.omrelit.example, without blanks; it is \"${SUPPLIER_SITE}\"")
endif()
