#pragma once
#include "core/db/Dataset.h"

namespace domv {

// The master data of the firm's staff that the administration and staff windows
// share with the CRM: the staff members, the e-mail accounts of one staff member
// and the staff of one administration. All work on the main connection and are
// opened on demand.
class TMitarbeiter_DM {
public:
    explicit TMitarbeiter_DM(Database& db);
    ~TMitarbeiter_DM();
    TMitarbeiter_DM(const TMitarbeiter_DM&) = delete;
    TMitarbeiter_DM& operator=(const TMitarbeiter_DM&) = delete;

    QList<Dataset*> Datasets();

    // "select * from mitarbeiter order by name" unless a user sets another
    // select; insert, update and delete by ID.
    Dataset MitarbeiterIBDataSet;
    // The e-mail accounts of the staff member :ID; insert, update and delete by ID.
    Dataset EMailKontenIBDataSet;
    // Memory table of the logged-in staff member's accounts with their opened
    // passwords, filled by TVars::CopyMailAccounts.
    Dataset dxMemDataEmailKonten;
    // The staff members of the administration :verw_id, by name.
    Dataset VerwMitarbeiterIBQuery;
    // A free query.
    Dataset TempIBQuery;

    DataSource MitarbeiterDataSource;
    DataSource EMailKontenDataSource;
    DataSource VerwMitarbeiterDataSource;

    static const QString kMitarbeiterSelect;
    // Shown text of MITARBEITER.ZUGRIFF.
    static QString ZugriffText(const QVariant& zugriff);

    Database& database() const { return m_db; }

private:
    Database& m_db;
};

extern TMitarbeiter_DM* Mitarbeiter_DM;

}
