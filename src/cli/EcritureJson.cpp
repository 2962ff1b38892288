#include "EcritureJson.h"

#include <algorithm>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define VARONEL_JSON_SSE2 1
#endif

namespace
{
char Hexa(unsigned v)
{
    return static_cast<char>(v < 10 ? '0' + v : 'a' + v - 10);
}
} // namespace

QByteArray EcritureJson::octets()
{
    m_tampon.resize(m_o - m_debut);
    // Le tampon rendu est partagé : la prochaine écriture en refait un.
    m_fin = m_o;
    return m_tampon;
}

EcritureJson::EcritureJson(QByteArray &&tampon) : m_tampon(std::move(tampon))
{
    if (m_tampon.isEmpty())
        return;
    m_debut = m_tampon.data();
    m_o = m_debut;
    m_fin = m_debut + m_tampon.size();
}

void EcritureJson::agrandir(qsizetype n)
{
    const qsizetype taille = m_o - m_debut;
    m_tampon.resize(std::max(taille + n, 2 * taille + 4096));
    m_debut = m_tampon.data();
    m_o = m_debut + taille;
    m_fin = m_debut + m_tampon.size();
}

void EcritureJson::chaine(QStringView texte)
{
    separer();
    // Au pire six octets par unité UTF-16 (\uXXXX), plus les guillemets : la
    // place est prise d'un coup, les octets écrits par pointeur.
    char *o = place(6 * texte.size() + 2);
    *o++ = '"';
    const char16_t *p = texte.utf16();
    const char16_t *const fin = p + texte.size();
    const auto echappe = [&o](char16_t u) {
        *o++ = '\\';
        *o++ = 'u';
        *o++ = Hexa(u >> 12 & 0xf);
        *o++ = Hexa(u >> 8 & 0xf);
        *o++ = Hexa(u >> 4 & 0xf);
        *o++ = Hexa(u & 0xf);
    };
    while (p != fin) {
#ifdef VARONEL_JSON_SSE2
        // Huit unités d'un coup tant qu'aucune n'est à échapper ni hors de
        // l'ASCII : le cas de presque toutes les cellules.
        while (fin - p >= 8) {
            const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
            // Comparaisons signées : une unité >= 0x8000 est négative, donc < 0x20.
            const __m128i aPart = _mm_or_si128(
                _mm_or_si128(_mm_cmplt_epi16(x, _mm_set1_epi16(0x20)), _mm_cmpgt_epi16(x, _mm_set1_epi16(0x7f))),
                _mm_or_si128(_mm_cmpeq_epi16(x, _mm_set1_epi16(0x22)), _mm_cmpeq_epi16(x, _mm_set1_epi16(0x5c))));
            if (_mm_movemask_epi8(aPart) != 0)
                break;
            _mm_storel_epi64(reinterpret_cast<__m128i *>(o), _mm_packus_epi16(x, x));
            o += 8;
            p += 8;
        }
        if (p == fin)
            break;
#endif
        const char16_t u = *p++;
        if (u < 0x80) {
            if (u >= 0x20 && u != u'"' && u != u'\\') {
                *o++ = static_cast<char>(u);
                continue;
            }
            switch (u) {
            case u'"': *o++ = '\\'; *o++ = '"'; break;
            case u'\\': *o++ = '\\'; *o++ = '\\'; break;
            case 0x8: *o++ = '\\'; *o++ = 'b'; break;
            case 0xc: *o++ = '\\'; *o++ = 'f'; break;
            case 0xa: *o++ = '\\'; *o++ = 'n'; break;
            case 0xd: *o++ = '\\'; *o++ = 'r'; break;
            case 0x9: *o++ = '\\'; *o++ = 't'; break;
            default: echappe(u);
            }
        } else if (u < 0x800) {
            *o++ = static_cast<char>(0xc0 | (u >> 6));
            *o++ = static_cast<char>(0x80 | (u & 0x3f));
        } else if (u < 0xd800 || u > 0xdfff) {
            *o++ = static_cast<char>(0xe0 | (u >> 12));
            *o++ = static_cast<char>(0x80 | ((u >> 6) & 0x3f));
            *o++ = static_cast<char>(0x80 | (u & 0x3f));
        } else if (u < 0xdc00 && p != fin && *p >= 0xdc00 && *p <= 0xdfff) {
            // Paire de substitution : un caractère sur quatre octets.
            const char32_t c = 0x10000 + ((char32_t(u) - 0xd800) << 10) + (char32_t(*p++) - 0xdc00);
            *o++ = static_cast<char>(0xf0 | (c >> 18));
            *o++ = static_cast<char>(0x80 | ((c >> 12) & 0x3f));
            *o++ = static_cast<char>(0x80 | ((c >> 6) & 0x3f));
            *o++ = static_cast<char>(0x80 | (c & 0x3f));
        } else {
            // Moitié de paire isolée : pas d'UTF-8 possible, séquence d'échappement.
            echappe(u);
        }
    }
    *o++ = '"';
    m_o = o;
}

void EcritureJson::chaines(const QStringList &textes)
{
    debutTableau();
    for (const QString &t : textes)
        chaine(t);
    finTableau();
}
