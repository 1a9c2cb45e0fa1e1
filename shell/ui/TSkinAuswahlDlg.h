// "Wählen Sie Ihre bevorzugte Oberfläche": the style gallery. Each gallery button
// previews its style on every open window. "Auswahl" and any other way of
// closing return OK with the previewed style; "Abbruch" returns OK with the style
// and image index the gallery was opened with, so that the caller re-applies
// that one.
#pragma once
#include <QDialog>
#include <QIcon>

class QButtonGroup;
class QLabel;
class QPushButton;
class QTableWidget;

namespace domv {

class TSkinAuswahlDlg : public QDialog {
    Q_OBJECT
public:
    explicit TSkinAuswahlDlg(QWidget* parent = nullptr);

    // Set by the caller before showing, read after.
    void setSkinIndex(int index) { m_skinIndex = index; }
    int skinIndex() const { return m_skinIndex; }
    void setImageIndex(int index) { m_imageIndex = index; }
    int imageIndex() const { return m_imageIndex; }

    QPushButton* galleryButton(int skinIndex) const;
    // The image of a gallery button by its image index (null when there is none),
    // and the image index of a style's button (-1 when it has none).
    static QIcon bild(int imageIndex);
    static int bildIndex(int skinIndex);

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void applySkin(int index);

    QLabel* m_vistaHinweis = nullptr;
    QLabel* m_info = nullptr;
    QTableWidget* m_vorschau = nullptr;
    QPushButton* m_auswahl = nullptr;
    QPushButton* m_abbruch = nullptr;
    QButtonGroup* m_gallery = nullptr;
    int m_skinIndex = 16;
    int m_imageIndex = 0;
    int m_skinBeimZeigen = 16;
    int m_imageBeimZeigen = 0;
};

}
