#pragma once

#include <QString>

#ifndef SUPPLIER_VALUES_GIVEN
#include "main/SupplierContacts.h"
#endif

// The supplier values that the window is to show and its links to hand on. A test built with
// SUPPLIER_VALUES_GIVEN takes them from its run's environment, as CMake gave them to the build
// (tests/other-supplier), and not from the header made of them, which would pass with any value.
struct SupplierValues {
    QString address, phone1, phone2, phone3, mail, site;
};

inline SupplierValues supplierValues() {
#ifdef SUPPLIER_VALUES_GIVEN
    return {qEnvironmentVariable("SUPPLIER_ADDRESS"), qEnvironmentVariable("SUPPLIER_PHONE1"),
            qEnvironmentVariable("SUPPLIER_PHONE2"),  qEnvironmentVariable("SUPPLIER_PHONE3"),
            qEnvironmentVariable("SUPPLIER_MAIL"),    qEnvironmentVariable("SUPPLIER_SITE")};
#else
    return {supplier::SupplierAddress, supplier::SupplierPhone1, supplier::SupplierPhone2,
            supplier::SupplierPhone3,  supplier::SupplierMail,   supplier::SupplierSite};
#endif
}
