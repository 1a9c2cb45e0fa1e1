// "Termin als Nachweis speichern": the archive folder into which an appointment is
// copied as an evidence record, and whether the appointment goes afterwards.
#pragma once
#include <QDialog>

class QCheckBox;
class QLabel;
class QListWidget;

namespace domv {

class Database;

class TTree_AuswahlDlg : public QDialog {
    Q_OBJECT
public:
    explicit TTree_AuswahlDlg(Database& db, QWidget* parent = nullptr);

    // Fills the folder list anew ("< bitte auswählen>" selected) and shows the subject.
    void vorbereiten(const QString& betreff);
    int ordnerNr() const; // 0 without a folder
    bool terminLoeschen() const;

protected:
    // Enter moves to the next field (a focused button is pressed).
    void keyPressEvent(QKeyEvent* e) override;

private:
    void speichern();

    Database& m_db;
    QLabel* m_betreff = nullptr;     // LabelBetreff
    QListWidget* m_ordner = nullptr; // ListBoxOrdner
    QCheckBox* m_loeschen = nullptr; // CheckBoxLoeschen
};

}
