#pragma once
// Aide du programme : les pages HTML livrées avec lui, montrées dans une
// fenêtre à lui, qui s'ouvre même sans navigateur sur le poste.
#include <QWidget>

class QTextBrowser;
class QToolButton;
class QUrl;

class FenetreAide : public QWidget
{
    Q_OBJECT
public:
    explicit FenetreAide(QWidget *parent = nullptr);

    // Fenêtre d'aide unique du programme, créée au premier appel.
    static FenetreAide *instance();
    // Montre une page du dossier aide (« bail.html », « impression.html#erreur »).
    // modale : la fenêtre bloque les autres et l'appel attend qu'elle se ferme
    // (aide demandée depuis une boîte modale, qui sinon la rendrait inutilisable).
    static void montrer(const QString &page, bool modale = false);

    // Ouvre la page, avec son ancre ; faux quand la page n'existe pas.
    bool ouvrirPage(const QString &page);
    QTextBrowser *navigateur() const { return m_texte; }
    QToolButton *precedent() const { return m_precedent; }
    QToolButton *suivant() const { return m_suivant; }
    QToolButton *sommaire() const { return m_sommaire; }
    // Page et ancre montrées, relatives au dossier de l'aide (« impression.html#erreur »).
    QString pageCourante() const;

signals:
    void fermee();

protected:
    void closeEvent(QCloseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    void lienClique(const QUrl &lien);

    QTextBrowser *m_texte;
    QToolButton *m_precedent;
    QToolButton *m_suivant;
    QToolButton *m_sommaire;
};
