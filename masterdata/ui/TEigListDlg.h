// "Eigentümerverwaltung": the owner persons (EIGADR) on the shared owner dataset,
// where they are managed (first button "&Zurück") and the picker through which
// other windows choose one (first button "&Auswahl", with "A&bbruch").
//
// A picker sets AuswahlEigNr (−1: none), shows the list modally and on OK reads
// AuswahlEigNr and AuswahlName. The unit dialog hides "&Löschen" and sets its
// editor's OhneCommit while a new unit is being made (both reset at closing).
#pragma once
#include "masterdata/ui/Berichtsdruck.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class QTableView;
class QToolButton;

namespace domv {

class Database;
class Dataset;
class TEigEditDlg;
namespace Fensterteile {
class Suchfeld;
}

class TEigListDlg : public QDialog {
    Q_OBJECT
public:
    // onr: the house of the filter (the current house).
    TEigListDlg(Dataset& eigAdr, int onr, QWidget* parent = nullptr);
    ~TEigListDlg() override;

    int AuswahlEigNr = -1;
    QString AuswahlName;

    // "&Auswahl" makes the list a picker (with "A&bbruch"); "&Zurück" manages.
    void setOKCaption(const QString& caption);
    void setLoeschenSichtbar(bool sichtbar);
    TEigEditDlg& editor() { return *m_editor; }

    // Print seam: the chooser by default.
    BerichtDrucken berichtDrucken;

    void ListeLaden();
    // The guard of "&Löschen": false after the message naming the holding.
    bool LoeschenErlaubt(int eignr);

public slots:
    void OKBtnClick();
    void AbbruchBtnClick();
    void NeuBtnClick();
    void BearbeitenBtnClick();
    void LoeschenBtnClick();
    void DruckenBtnClick();
    void BriefBtnClick();
    void ExportBtnClick();
    void ImportBtnClick();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void done(int r) override;

private:
    bool auswahlModus() const;
    bool leer() const;
    int aktuelleNr() const;
    void sucheBeenden();
    void filterSichtbarkeit();
    // "Anzahl: n" once the list is read to its end.
    void statusZeigen();
    void hausGewaehlt();
    // The rows read before the list shows.
    static constexpr int kErsteZeilen = 60;

    Dataset& m_ds;
    Database& m_db;
    int m_onr = 0;
    int m_objektArt = 0;
    int m_vorgabe = -1;
    bool m_geladen = false;
    TEigEditDlg* m_editor = nullptr;

    QPushButton* m_ok = nullptr;
    QPushButton* m_abbruch = nullptr;
    QPushButton* m_drucken = nullptr;
    QPushButton* m_neu = nullptr;
    QPushButton* m_bearbeiten = nullptr;
    QPushButton* m_loeschen = nullptr;
    QPushButton* m_brief = nullptr;
    QToolButton* m_telMail = nullptr;
    QPushButton* m_export = nullptr;
    QPushButton* m_import = nullptr;
    QPushButton* m_hilfe = nullptr;
    QPushButton* m_karte = nullptr;
    QComboBox* m_auswahl = nullptr;
    QComboBox* m_haus = nullptr;
    QPushButton* m_hausSuche = nullptr;
    QComboBox* m_zeitraum = nullptr;
    QTableView* m_grid = nullptr;
    Fensterteile::Suchfeld* m_suche = nullptr;
    QLabel* m_status = nullptr;
};

}
