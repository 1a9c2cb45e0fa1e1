// "Seriendruck …": the owners of the current house for a serial print. The user
// moves entries from the left-hand list into the right-hand one; OK returns them as
// "<house>_<account>".
#pragma once
#include "reserves/Eigentuemerauswahl.h"

#include <QDate>
#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace domv {

class Database;

class TBEListeDlg : public QDialog {
    Q_OBJECT
public:
    explicit TBEListeDlg(Database& db, QWidget* parent = nullptr);

    // Set by the caller before showing.
    void setHaus(int onr, const QDate& von, const QDate& bis);
    void setTitel(const QString& titel);
    void setListenTitel(const QString& links, const QString& rechts);
    void setOKText(const QString& text);
    void setNachweisZeigen(bool zeigen);

    void VorauswahlChange();
    void rechtsClick();
    void alleRechtsClick();
    void linksClick();
    void alleLinksClick();
    void OKBtnClick();

    QStringList Auswahl() const { return m_auswahl; }
    bool NachweisErzeugen() const;

private:
    void fuellen();
    static void verschieben(QListWidget* von, QListWidget* nach, bool alle);

    Database& m_db;
    int m_onr = 0;
    QDate m_von, m_bis;
    QStringList m_auswahl;
    QComboBox* m_vorauswahl = nullptr;
    QLabel* m_linksTitel = nullptr;
    QLabel* m_rechtsTitel = nullptr;
    QListWidget* m_links = nullptr;
    QListWidget* m_rechts = nullptr;
    QCheckBox* m_nachweis = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_abbruch = nullptr;
};

}
