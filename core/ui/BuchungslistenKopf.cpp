#include "core/ui/BuchungslistenKopf.h"
#include "core/ui/ThemeIcon.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace domv {

namespace {
// The place of the loading note: the note's size while there is room, nothing
// when the row is short.
class HinweisPlatz : public QWidget {
public:
    HinweisPlatz(const QString& text, QWidget* parent)
        : QWidget(parent)
        , m_hinweis(new QLabel(text, this))
    {
        m_hinweis->hide();
    }
    QLabel* hinweis() const { return m_hinweis; }
    QSize sizeHint() const override { return m_hinweis->sizeHint(); }

protected:
    void resizeEvent(QResizeEvent*) override { m_hinweis->resize(size()); }

private:
    QLabel* m_hinweis;
};
}

const QStringList& BuchungslistenKopf::anzeigen()
{
    static const QStringList texte = {QStringLiteral("Bankbuchungen"), QStringLiteral("Alle Buchungen"), QStringLiteral("Alle Buchungen (Split)")};
    return texte;
}

const QStringList& BuchungslistenKopf::zeitraeume()
{
    static const QStringList texte = {QStringLiteral("Letzten 20 Buchungen"), QStringLiteral("Letzten 7 Tage"), QStringLiteral("Letzten 14 Tage"),
                                      QStringLiteral("Letzten 30 Tage"), QStringLiteral("Letzten 90 Tage")};
    return texte;
}

BuchungslistenKopf::BuchungslistenKopf(Ort ort, QWidget* parent)
    : QFrame(parent)
{
    const bool ansicht = ort == Ort::Buchungsansicht;
    setObjectName(ansicht ? QStringLiteral("StatusBuchPanel") : QStringLiteral("PanelTop"));
    m_zeile = new QHBoxLayout(this);
    m_zeile->setContentsMargins(6, 4, 6, 4);
    if (ansicht) {
        m_titelKnopf = new QToolButton(this);
        m_titelKnopf->setObjectName(QStringLiteral("BuchAnsichtSpeedButton"));
        m_titelKnopf->setIcon(themeIcon(QStringLiteral("go-home")));
        m_titelKnopf->setText(QStringLiteral("Buchungen"));
        m_titelKnopf->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        m_titelKnopf->setToolTip(QStringLiteral("Zur Hauptansicht wechseln (Taste F3)"));
        m_titelKnopf->setAutoRaise(true);
        QFont bf = m_titelKnopf->font();
        bf.setBold(true);
        m_titelKnopf->setFont(bf);
        m_zeile->addWidget(m_titelKnopf);
    } else {
        auto* titel = new QLabel(QStringLiteral("Buchungen"), this);
        titel->setObjectName(QStringLiteral("LabelTitel"));
        titel->setToolTip(QStringLiteral("Zur Hauptansicht wechseln (Taste F3)"));
        QFont tf = titel->font();
        tf.setBold(true);
        tf.setPointSizeF(tf.pointSizeF() * 1.3);
        titel->setFont(tf);
        m_zeile->addWidget(titel);
    }
    m_zeile->addSpacing(16);
    m_zeile->addWidget(new QLabel(QStringLiteral("Ansicht:"), this));
    m_anzeige = new QComboBox(this);
    m_anzeige->setObjectName(QStringLiteral("BuchAnsichtComboBox"));
    m_anzeige->addItems(anzeigen());
    m_zeile->addWidget(m_anzeige);
    m_zeile->addSpacing(10);
    m_zeile->addWidget(new QLabel(QStringLiteral("Zeitraum:"), this));
    m_zeitraum = new QComboBox(this);
    m_zeitraum->setObjectName(QStringLiteral("AnzTageBuchCBox"));
    m_zeitraum->addItems(zeitraeume());
    m_zeile->addWidget(m_zeitraum);
    m_zeile->addSpacing(10);
    auto knopf = [this, ansicht](const QString& name, const QString& icon, const QString& hint) {
        auto* b = new QToolButton(this);
        b->setObjectName(name);
        b->setIcon(themeIcon(icon));
        b->setToolTip(hint);
        // Flat on the accounting page, raised in the main window's view.
        b->setAutoRaise(!ansicht);
        b->setCheckable(true);
        b->setAutoExclusive(true);
        m_zeile->addWidget(b);
        return b;
    };
    m_einHaus = knopf(QStringLiteral("AktHausSpeedButton"), QStringLiteral("go-home"), QStringLiteral("Buchungen für aktuelles Objekt anzeigen"));
    m_alleHaeuser = knopf(QStringLiteral("AlleHausSpeedButton"), QStringLiteral("network-workgroup"),
                          QStringLiteral("Buchungen für alle Objekte anzeigen"));
    // The accounting page sets the buttons from its settings when it is shown.
    if (ansicht)
        m_einHaus->setChecked(true);
    m_zeile->addSpacing(10);
    // Showing a widget lays out every layout above it at once, up to the window;
    // the note, shown and hidden around each load, sits in a place without one.
    auto* platz = new HinweisPlatz(ansicht ? QStringLiteral("Aktualisiere Ansicht...") : QStringLiteral("Aktualisiere..."), this);
    m_hinweisPlatz = platz;
    m_ladeHinweis = platz->hinweis();
    m_ladeHinweis->setObjectName(ansicht ? QStringLiteral("AktBuchStatusLabel") : QStringLiteral("AktualisiereLabel"));
    m_zeile->addWidget(platz);
    m_zeile->addStretch(1);
}

void BuchungslistenKopf::einfuegen(QWidget* w)
{
    w->setParent(this);
    m_zeile->insertWidget(m_zeile->indexOf(m_hinweisPlatz), w);
}

void BuchungslistenKopf::anhaengen(QWidget* w)
{
    w->setParent(this);
    m_zeile->addWidget(w);
}

}
