#pragma once
#include "crm/CrmDateienRegeln.h"

#include <QDialog>

class QComboBox;
class QFileSystemModel;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QStackedWidget;
class QTableWidget;
class QTreeView;

namespace domv {

// "Datei hinzufügen": copies files the user picks from a folder, or from the
// hits of a file search below it, into a case's documents folder; a file whose
// name is taken there gets a copy name beside it.
class TcrmDateienHinzufuegenForm : public QDialog {
    Q_OBJECT
public:
    explicit TcrmDateienHinzufuegenForm(QWidget* parent = nullptr);
    ~TcrmDateienHinzufuegenForm() override;

    // The case's documents folder the files go to.
    QString Zielordner;
    // The source of the last file taken by "Hinzufügen".
    QString LetzteDatei;
    // The copies made by the last "Hinzufügen".
    QStringList Kopien;

    // The folder the browse page shows (and the search starts from).
    void ordnerZeigen(const QString& ordner);
    QString aktuellerOrdner() const;
    // The path typed into "Pfad:": shows its folder (and selects a file named
    // there); a bad path keeps the folder and says why.
    void pfadOeffnen();
    // Runs a search for the wildcard text below the shown folder.
    void Suchen(const QString& suchbegriff);
    // "Hinzufügen".
    void hinzufuegen();
    // Selects the file of that name in the browse list (true when found).
    bool dateiMarkieren(const QString& name);

    bool suchseiteAktiv() const;
    QTableWidget* treffer() const { return m_treffer; }
    QLabel* info() const { return m_info; }
    QLineEdit* suche() const { return m_suche; }
    QLineEdit* pfad() const { return m_pfad; }

protected:
    void done(int r) override;

private:
    void knoepfeSetzen(bool suchtGerade);
    void ansichtSetzen(int ansicht);
    QStackedWidget* m_seiten = nullptr;
    QFileSystemModel* m_ordnerModell = nullptr;
    QFileSystemModel* m_dateiModell = nullptr;
    QTreeView* m_ordner = nullptr;
    QListView* m_dateien = nullptr;
    QComboBox* m_ansicht = nullptr;
    QLineEdit* m_pfad = nullptr;
    QLineEdit* m_suche = nullptr;
    QLineEdit* m_sucheNach = nullptr;
    QLabel* m_info = nullptr;
    QTableWidget* m_treffer = nullptr;
    QPushButton* m_start = nullptr;
    QPushButton* m_sucheAbbrechen = nullptr;
    QPushButton* m_zurueck = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_abbrechen = nullptr;
    QString m_wurzel;
    bool m_sucht = false;
    bool m_abbruch = false;
};

}
