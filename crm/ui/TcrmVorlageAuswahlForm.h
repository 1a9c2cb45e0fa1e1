#pragma once
#include "core/db/Dataset.h"
#include "crm/CrmVorlagen.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QTableView;

namespace domv {

// "Neuen Vorgang anlegen": every new case starts here, without a template or
// from one of the case templates, which are also made, edited and deleted here.
class TcrmVorlageAuswahlForm : public QDialog {
    Q_OBJECT
public:
    TcrmVorlageAuswahlForm(Database& db, QWidget* parent = nullptr);
    ~TcrmVorlageAuswahlForm() override;

    // The chosen template's ID, -1 for none.
    int VorlageID = -1;

    void RefreshListe();
    // "&Weiter" and double-click.
    void weiter();
    void neu();
    void bearbeiten();
    void loeschen();

    Dataset& liste() { return m_liste; }
    QRadioButton* keineVorlage() const { return m_keine; }
    QRadioButton* mitVorlage() const { return m_mit; }
    bool vorlageWaehlen(const QString& betreff);

protected:
    void showEvent(QShowEvent* e) override;

private:
    CrmVorlagen::Filter filter() const;
    int aktuelleZeile() const;
    Database& m_db;
    Dataset m_liste;
    QTableView* m_tabelle = nullptr;
    QPlainTextEdit* m_notiz = nullptr;
    QRadioButton* m_keine = nullptr;
    QRadioButton* m_mit = nullptr;
    QLineEdit* m_suche = nullptr;
    QCheckBox* m_kategorie = nullptr;
    QComboBox* m_kategorien = nullptr;
    QComboBox* m_objekt = nullptr;
    bool m_gezeigt = false;
};

}
