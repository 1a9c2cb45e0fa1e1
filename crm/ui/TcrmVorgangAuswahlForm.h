#pragma once
#include "core/db/Dataset.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableView;

namespace domv {

class Tcrm_DM;

// "Vorgang auswählen": the one case chooser of the task, call and appointment
// editors and of the mail page. It keeps its filters from one use to the next
// and queries the list again each time it is shown.
class TcrmVorgangAuswahlForm : public QDialog {
    Q_OBJECT
public:
    explicit TcrmVorgangAuswahlForm(Tcrm_DM& dm, QWidget* parent = nullptr);
    ~TcrmVorgangAuswahlForm() override;

    // The shared instance (made on first use, released with freigeben()).
    static TcrmVorgangAuswahlForm& instanz(Tcrm_DM& dm);
    static void freigeben();

    // Result of "&Auswahl".
    int VorgangID = -1;
    int ONR = 0;
    QString Betreff;
    QString ObjInfo;

    void RefreshListe();
    void cxButtonAuswahlClick();
    Dataset& liste() { return m_query; }

protected:
    void showEvent(QShowEvent* e) override;
    void done(int r) override;

private:
    void hausAuswahl();
    // The rows read before the list shows.
    static constexpr int kErsteZeilen = 60;
    Tcrm_DM& m_dm;
    Dataset m_query;
    bool m_bereit = false;
    int m_mitarbeiter = -1;
    QLineEdit* m_suche = nullptr;
    QPushButton* m_suchen = nullptr;
    QComboBox* m_objekte = nullptr;
    QPushButton* m_objektAuswahl = nullptr;
    QComboBox* m_status = nullptr;
    QComboBox* m_kategorie = nullptr;
    QListWidget* m_mitarbeiterListe = nullptr;
    QComboBox* m_zeitraum = nullptr;
    QTableView* m_grid = nullptr;
    QPushButton* m_auswahl = nullptr;
    QPushButton* m_abbruch = nullptr;
};

}
