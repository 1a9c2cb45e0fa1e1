// "Berichte drucken": the agenda, the attendance list and the ballot paper of the
// current owners' meeting through the report chooser.
#pragma once
#include "core/report/ReportPrinter.h"

#include <QDialog>
#include <functional>

class QCheckBox;

namespace domv {

class Database;

class TVerDruckDlg : public QDialog {
    Q_OBJECT
public:
    explicit TVerDruckDlg(Database& db, QWidget* parent = nullptr);

    void btnTagOrdClick();
    void btnAnwLisClick();
    void btnStiZetClick();

    // The report chooser for a print type with the data bound; tests put their own in.
    std::function<void(const QString& typ, const report::ReportBinder& binder)> berichtDrucken;

private:
    void drucken(const QString& typ, int druckmodus);

    Database& m_db;
    QCheckBox* m_beschreibung = nullptr;
    QCheckBox* m_nurAbstimmung = nullptr;
};

}
