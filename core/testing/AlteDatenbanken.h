#pragma once
#include <QString>

namespace domv::test {

// What takes the CRM out of a complete database again: a database of the time before
// the CRM, for the upgrade to make it anew.
inline QString ohneCrm()
{
    return QStringLiteral(R"(
        DROP PROCEDURE CRM_GET_UEBERBLICK;
        DROP PROCEDURE CRM_GET_UEBERBLICK_DET;
        DROP PROCEDURE CRM_GET_UEBERBLICK_DET2;
        DROP TABLE VERW_MITARBEITER;
        DROP TABLE EMAIL_KONTEN;
        DROP TABLE TERMINE_CRM;
        DROP TABLE ANRUF;
        DROP TABLE AUFGABE;
        DROP TABLE VORGANG;
        DROP TABLE KATEGORIE_CRM;
        DROP TABLE MITARBEITER;
        DROP SEQUENCE ANRUF_ID_GEN;
        DROP SEQUENCE AUFGABE_ID_GEN;
        DROP SEQUENCE EMAIL_KONTEN_ID_GEN;
        DROP SEQUENCE KATEGORIE_CRM_ID_GEN;
        DROP SEQUENCE MITARBEITER_ID_GEN;
        DROP SEQUENCE TERMINE_CRM_ID_GEN;
        DROP SEQUENCE VORGANG_ID_GEN;
    )");
}

}
