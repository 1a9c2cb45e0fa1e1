// "Assistent: Datenbank importieren": takes contacts or owner persons over from a
// delimited text file of another program. The user picks the file, sets the
// separators and the umlauts, pairs the file's columns with the target's fields;
// page 7 appends the rows, page 9 ("Experten beenden") commits them. Leaving the
// wizard earlier undoes every imported row.
#pragma once
#include "masterdata/DatenImport.h"

#include <QDialog>
#include <QVector>
#include <memory>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTableView;
class QTableWidget;
class QTreeView;
class QFileSystemModel;

namespace domv {

class Dataset;
class UnitOfWork;

class TDataImport : public QDialog {
    Q_OBJECT
public:
    // The targets: Main_DM.EigAdrIBDataSet and DM_2.KontakteIBDataSet.
    TDataImport(Dataset& eigentuemer, Dataset& kontakte, bool eigentuemerziel, int kategorie = 0,
                QWidget* parent = nullptr);
    ~TDataImport() override;

    bool Eigentuemerziel = false;
    // For every target field position (the key's included, always -1) the file
    // column paired with it, -1 for none.
    QVector<int> Zuordnung;

    // The page shown: 0, 1, 2, 3, 4, 7 or 9.
    int seite() const { return m_seite; }
    // The folder of the file list and the chosen file (empty: none).
    void setOrdner(const QString& ordner);
    QString ordner() const { return m_ordner; }
    void setDatei(const QString& name);
    QString datei() const;
    // Rows appended by the last import.
    int importierteZeilen() const { return m_zeilen; }

    void ZielfelderLaden();
    void VorschauLaden();
    void ZuordnungVorbereiten();
    bool TextImportieren();
    void Abschliessen();

public slots:
    void Weiter();
    void Zurueck();
    void Hinzufuegen();
    void Entfernen();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    QWidget* baueSeite(int seite);
    void zeigeSeite(int seite);
    void dateienLaden();
    DatenImport::Format format() const;
    Dataset& ziel() const;

    Dataset& m_eigentuemer;
    Dataset& m_kontakte;
    QString m_kontakteSql;
    QString m_eigentuemerSql;
    std::unique_ptr<UnitOfWork> m_einheit;
    int m_seite = 0;
    int m_zeilen = 0;
    QString m_ordner;
    QString m_vorbereitet; // the file the pairing was prepared for
    QStringList m_zielfelder;
    QStringList m_quellfelder;

    QStackedWidget* m_seiten = nullptr;
    QLabel* m_titel = nullptr;
    QPushButton* m_zurueck = nullptr;
    QPushButton* m_weiter = nullptr;
    QPushButton* m_abbruch = nullptr;
    QPushButton* m_hilfe = nullptr;
    // page 2
    QComboBox* m_laufwerk = nullptr;
    QTreeView* m_ordnerBaum = nullptr;
    QFileSystemModel* m_ordnerModell = nullptr;
    QListWidget* m_dateien = nullptr;
    QComboBox* m_filter = nullptr;
    // page 3
    QComboBox* m_feldTrenner = nullptr;
    QComboBox* m_satzTrenner = nullptr;
    QRadioButton* m_ansi = nullptr;
    QRadioButton* m_dos = nullptr;
    QLabel* m_kategorieLabel = nullptr;
    QComboBox* m_kategorie = nullptr;
    QTableWidget* m_vorschau = nullptr;
    // page 4
    QListWidget* m_ziel = nullptr;
    QListWidget* m_quelle = nullptr;
    QListWidget* m_paare = nullptr;
    QPushButton* m_hinzu = nullptr;
    QPushButton* m_entfernen = nullptr;
    // page 7
    QTableView* m_importGrid = nullptr;
    // page 9
    QLabel* m_fertig = nullptr;
    QPushButton* m_beenden = nullptr;
};

}
