#include "shell/ui/SuchTrefferListe.h"
#include "core/db/Dataset.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace domv {

namespace {
QLineEdit* memo(QWidget* parent, const QString& name)
{
    auto* m = new QLineEdit(parent);
    m->setObjectName(name);
    m->setReadOnly(true);
    m->setFrame(false);
    m->setFocusPolicy(Qt::NoFocus);
    m->setContextMenuPolicy(Qt::NoContextMenu);
    m->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; }"));
    return m;
}

QLabel* klein(QWidget* parent, const QString& name)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    QFont f = l->font();
    f.setPointSizeF(f.pointSizeF() * 0.85);
    l->setFont(f);
    l->setStyleSheet(QStringLiteral("color: #505050;"));
    return l;
}
}

SuchTrefferListe::SuchTrefferListe(QWidget* parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("SuchDBCtrlGrid"));
    setFocusPolicy(Qt::StrongFocus);
    setFrameShape(QFrame::StyledPanel);
    auto* h = new QHBoxLayout(this);
    h->setContentsMargins(1, 1, 1, 1);
    h->setSpacing(0);
    auto* spalte = new QVBoxLayout;
    spalte->setSpacing(0);
    h->addLayout(spalte, 1);
    for (Panel& p : m_panels) {
        p.rahmen = new QFrame(this);
        p.rahmen->setObjectName(QStringLiteral("SuchPanel"));
        p.rahmen->setAutoFillBackground(true);
        auto* g = new QGridLayout(p.rahmen);
        g->setContentsMargins(6, 2, 6, 3);
        g->setHorizontalSpacing(8);
        g->setVerticalSpacing(0);
        p.titel = memo(p.rahmen, QStringLiteral("Such1DBMemo"));
        QFont tf = p.titel->font();
        tf.setUnderline(true);
        p.titel->setFont(tf);
        p.titel->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; color: #0033cc; }"));
        p.titel->setCursor(Qt::PointingHandCursor);
        p.art = klein(p.rahmen, QStringLiteral("DBText1"));
        p.art->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        p.art->setMinimumWidth(90);
        p.feld = klein(p.rahmen, QStringLiteral("DBText2"));
        p.feld->setMinimumWidth(90);
        p.text = memo(p.rahmen, QStringLiteral("Such2DBMemo"));
        g->addWidget(p.titel, 0, 0);
        g->addWidget(p.art, 0, 1);
        g->addWidget(p.text, 1, 0);
        g->addWidget(p.feld, 1, 1);
        g->setColumnStretch(0, 1);
        for (QWidget* w : {static_cast<QWidget*>(p.rahmen), static_cast<QWidget*>(p.titel), static_cast<QWidget*>(p.art),
                           static_cast<QWidget*>(p.feld), static_cast<QWidget*>(p.text)})
            w->installEventFilter(this);
        spalte->addWidget(p.rahmen);
    }
    spalte->addStretch(1);
    m_leiste = new QScrollBar(Qt::Vertical, this);
    m_leiste->setObjectName(QStringLiteral("SuchScrollBar"));
    m_leiste->setFocusPolicy(Qt::NoFocus);
    h->addWidget(m_leiste);
    connect(m_leiste, &QScrollBar::valueChanged, this, [this](int v) {
        if (v == m_oben || !m_ds || !m_ds->isOpen())
            return;
        // The current hit follows the scrolled rows as far as needed.
        const int cur = m_ds->currentRow();
        m_oben = v;
        if (cur < v)
            geheZu(v);
        else if (cur >= v + kPanels)
            geheZu(v + kPanels - 1);
        else
            aktualisieren();
    });
    aktualisieren();
}

void SuchTrefferListe::setDataset(Dataset* ds)
{
    if (m_ds)
        disconnect(m_ds, nullptr, this, nullptr);
    m_ds = ds;
    if (m_ds) {
        connect(m_ds, &Dataset::currentChanged, this, [this] {
            if (m_aktiv)
                aktualisieren();
        });
        connect(m_ds, &Dataset::modelReset, this, [this] {
            m_oben = 0;
            if (m_aktiv)
                aktualisieren();
        });
    }
    aktualisieren();
}

void SuchTrefferListe::setAktiv(bool aktiv)
{
    m_aktiv = aktiv;
    aktualisieren();
}

void SuchTrefferListe::aktualisieren()
{
    const bool da = m_aktiv && m_ds && m_ds->isOpen();
    const int n = da ? m_ds->recordCount() : 0;
    const int cur = da ? m_ds->currentRow() : -1;
    if (cur >= 0 && cur < m_oben)
        m_oben = cur;
    else if (cur >= m_oben + kPanels)
        m_oben = cur - kPanels + 1;
    m_oben = std::clamp(m_oben, 0, std::max(0, n - kPanels));
    for (int i = 0; i < kPanels; ++i) {
        Panel& p = m_panels[i];
        const int row = m_oben + i;
        const bool zeile = row < n;
        p.rahmen->setVisible(zeile);
        if (!zeile)
            continue;
        auto t = [this, row](const char* f) { return m_ds->value(row, QString::fromLatin1(f)).toString(); };
        p.titel->setText(t("TITEL"));
        p.titel->setCursorPosition(0);
        p.art->setText(t("DATENBANK"));
        p.feld->setText(t("FELD"));
        // The current hit keeps the marked search text.
        if (p.text->text() != t("TEXT")) {
            p.text->setText(t("TEXT"));
            p.text->setCursorPosition(0);
        }
        if (row != cur)
            p.text->deselect();
        QPalette pal = p.rahmen->palette();
        pal.setColor(QPalette::Window, row == cur ? QColor(0xd6, 0xe6, 0xf8) : (row % 2 ? QColor(0xf7, 0xf9, 0xfc) : QColor(Qt::white)));
        p.rahmen->setPalette(pal);
    }
    const QSignalBlocker b(m_leiste);
    m_leiste->setRange(0, std::max(0, n - kPanels));
    m_leiste->setPageStep(kPanels);
    m_leiste->setValue(m_oben);
    m_leiste->setVisible(n > kPanels);
}

QLineEdit* SuchTrefferListe::aktuellerText() const
{
    if (!m_aktiv || !m_ds || !m_ds->isOpen())
        return nullptr;
    const int i = m_ds->currentRow() - m_oben;
    return i >= 0 && i < kPanels && m_panels[i].rahmen->isVisibleTo(this) ? m_panels[i].text : nullptr;
}

QLineEdit* SuchTrefferListe::aktuellerTitel() const
{
    if (!m_aktiv || !m_ds || !m_ds->isOpen())
        return nullptr;
    const int i = m_ds->currentRow() - m_oben;
    return i >= 0 && i < kPanels && m_panels[i].rahmen->isVisibleTo(this) ? m_panels[i].titel : nullptr;
}

void SuchTrefferListe::geheZu(int row)
{
    if (!m_ds || !m_ds->isOpen() || m_ds->isEmpty())
        return;
    m_ds->setCurrentRow(std::clamp(row, 0, m_ds->recordCount() - 1));
    aktualisieren();
}

int SuchTrefferListe::panelVon(QObject* o) const
{
    for (int i = 0; i < kPanels; ++i) {
        const Panel& p = m_panels[i];
        if (o == p.rahmen || o == p.titel || o == p.art || o == p.feld || o == p.text)
            return i;
    }
    return -1;
}

void SuchTrefferListe::keyPressEvent(QKeyEvent* e)
{
    if (!m_aktiv || !m_ds || !m_ds->isOpen()) {
        QFrame::keyPressEvent(e);
        return;
    }
    const int cur = m_ds->currentRow();
    switch (e->key()) {
    case Qt::Key_Down:
        geheZu(cur + 1);
        break;
    case Qt::Key_Up:
        geheZu(cur - 1);
        break;
    case Qt::Key_PageDown:
        geheZu(cur + kPanels);
        break;
    case Qt::Key_PageUp:
        geheZu(cur - kPanels);
        break;
    case Qt::Key_Home:
        geheZu(0);
        break;
    case Qt::Key_End:
        geheZu(m_ds->recordCount() - 1);
        break;
    default:
        QFrame::keyPressEvent(e);
        return;
    }
    e->accept();
}

void SuchTrefferListe::wheelEvent(QWheelEvent* e)
{
    if (!m_ds || !m_ds->isOpen()) {
        QFrame::wheelEvent(e);
        return;
    }
    const int schritte = e->angleDelta().y() / 120;
    if (schritte)
        m_leiste->setValue(m_oben - schritte);
    e->accept();
}

bool SuchTrefferListe::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() != QEvent::MouseButtonPress && e->type() != QEvent::MouseButtonDblClick)
        return QFrame::eventFilter(o, e);
    const int i = panelVon(o);
    if (i < 0 || !m_aktiv)
        return QFrame::eventFilter(o, e);
    // A click makes its hit current; the list keeps the focus.
    setFocus(Qt::MouseFocusReason);
    geheZu(m_oben + i);
    if (o == m_panels[i].titel && e->type() == QEvent::MouseButtonPress) {
        const auto* m = static_cast<QMouseEvent*>(e);
        emit titelGeklickt(m_panels[i].titel->mapToGlobal(QPoint(int(m->position().x()), 0)));
    }
    return true;
}

}
