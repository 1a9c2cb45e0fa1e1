// "Anteil Haushaltsnahe Dienstleistungen, Handwerkerleistungen, Personalkosten nach
// §35a EStG" (help context 474): the household-services shares of one booking, up
// to one per kind. It writes nothing itself; the caller takes the shares after OK
// and stores them with the booking (HDBuch::speichern). One instance lives with
// the booking dialog, so amounts and texts stay until the caller clears them.
#pragma once
#include "accounting/HDBuch.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QComboBox;
class QLabel;

namespace domv {

class Database;
class TNumberEdit;

class THDBetragEditDlg : public QDialog {
    Q_OBJECT
public:
    explicit THDBetragEditDlg(Database& db, QWidget* parent = nullptr);
    ~THDBetragEditDlg() override;

    // Set by the caller before showing.
    int HausNr = 0;
    int KontoNr = 0;
    int HausArt = 0;
    double BuchBetrag = 0.0;
    void setKopf(const QString& datum, const QString& konto, const QString& text, const QString& betrag);

    HDAnteile anteile() const;
    void setAnteile(const HDAnteile& a);
    // The eight amounts become 0; the texts stay.
    void betraegeLeeren();

    // Handlers of the controls, public for the callers that drive the dialog.
    void arbeitskostenVerlassen(int art);
    void textMerken(int art);
    void ArtenFaerben();
    void OKBtnClick();
    void ButtonBitteLesenClick();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

public:
    void done(int r) override;

private:
    struct Art {
        QLabel* caption = nullptr;
        TNumberEdit* betrag = nullptr;
        QComboBox* text = nullptr;
        TNumberEdit* gesamt = nullptr;   // kinds 3 and 4
        TNumberEdit* material = nullptr; // kinds 3 and 4
        QCheckBox* netto = nullptr;      // kinds 3 and 4
        QComboBox* satz = nullptr;       // kinds 3 and 4
        double vorher = 0.0;             // the labour amount after its last conversion
    };
    void setzen(TNumberEdit* e, double wert);
    void einstellungenSpeichern();

    Database& m_db;
    std::array<Art, 5> m_art;
    QLabel* m_datum = nullptr;
    QLabel* m_konto = nullptr;
    QLabel* m_umlage = nullptr;
    QLabel* m_text = nullptr;
    QLabel* m_betrag = nullptr;
    HDAnteile m_gemerkt;
};

// The one instance while a booking dialog holds it.
extern THDBetragEditDlg* HDBetragEditDlg;

}
