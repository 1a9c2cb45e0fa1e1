// "Betreutes Wohnen": the care data of the resident of a unit in assisted
// living, one BETREUT row per house and person account.
#pragma once
#include "masterdata/ui/Berichtsdruck.h"

#include <QDialog>
#include <QHash>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;

namespace domv {

class Database;
class Dataset;
class Datumsfeld;

class TBetreutForm : public QDialog {
    Q_OBJECT
public:
    TBetreutForm(Dataset& betreut, QWidget* parent = nullptr);
    ~TBetreutForm() override;

    // Set by the caller before showing: the house, the account and the resident's name.
    int ONR = 0;
    int KNR = 0;
    QString Name, Vorname;

    // Stores the row as typed; false when a field's check failed (shown).
    bool speichern();
    BerichtDrucken berichtDrucken;

    // The unit dialog's button: the window for the unit's resident.
    static int zeigen(int onr, int knr, const QString& name, const QString& vorname, QWidget* parent);

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;
    void done(int r) override;

private:
    QWidget* seite(const QString& name);
    void laden();
    bool uebernehmen();
    void rolleAnzeigen(int r);
    void rolleWaehlen(int r);
    void rolleEntfernen(int r);
    void drucken();

    Dataset& m_ds;
    Database& m_db;
    bool m_offen = false;
    QTabWidget* m_pages = nullptr;
    QLabel* m_name = nullptr;
    QLabel* m_vorname = nullptr;
    Datumsfeld* m_geburtstag = nullptr;
    QHash<QString, QLineEdit*> m_texte;
    QHash<QString, QComboBox*> m_listen;
    QHash<QString, QPlainTextEdit*> m_memos;
    QHash<QString, QCheckBox*> m_haken;
    struct RollenTexte {
        QLabel* name = nullptr;
        QLabel* adresse = nullptr;
        QLabel* tel = nullptr;
        QLabel* fax = nullptr;
    };
    RollenTexte m_rollen[8];
};

}
