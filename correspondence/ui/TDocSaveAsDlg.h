// "Dokumentvorlage speichern als...": the name, addition and folder of a template
// being stored; made once by the word processor window and used again.
#pragma once
#include <QDialog>
#include <QList>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace domv {

class Database;

class TDocSaveAsDlg : public QDialog {
    Q_OBJECT
public:
    explicit TDocSaveAsDlg(Database& db, QWidget* parent = nullptr);

    // In: the folder to preselect; out after OK: the chosen folder.
    int OrdnerNr = 1;
    // The name edit shows this name without its ending when the dialog is shown.
    QString dokumentName;

    // The name without its file ending (what BEZEICHNUNG keeps).
    static QString OhneEndung(const QString& name);

    QString bezeichnung() const;
    QString zusatz() const;
    void setZusatz(const QString& text);

    // Fills the folder choice and the name edit (what showing does); tests call it.
    void vorbereiten();
    // "&Speichern": checks and closes with OK, or tells and stays open.
    void speichernClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    Database& m_db;
    QLineEdit* m_bezeichnung = nullptr;   // EnterEditbezeichnung
    QLineEdit* m_zusatz = nullptr;        // EnterEditZusatz
    QComboBox* m_ordner = nullptr;        // cxComboBoxOrdner
    QList<int> m_ordnerNummern;
    QPushButton* m_speichern = nullptr;
    QPushButton* m_abbruch = nullptr;
    QPushButton* m_hilfe = nullptr;
};

}
