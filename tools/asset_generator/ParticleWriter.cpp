/*
 * Writes one particle emitter as an XML property list, with helpers that gzip and base64-encode a
 * texture for embedding in it. Settings pass field by field through a small dictionary writer into
 * a pugixml tree, which goes to disk in one save at the end. When the texture is embedded, its
 * bytes are compressed first and then turned into text, because XML text can't carry raw binary.
 */
#include "ParticleWriter.h"

#include <pugixml.hpp>
#include <zlib.h>

#include <cstdio>

namespace assets {
namespace {

// Appends plist entries to a dict node. A plist pairs a key with its value purely by position, so
// both elements are added together, and entries appear in the order of the calls. The node is a
// non-owning pugixml handle, so the document must outlive this object.
class DictWriter {
public:
    explicit DictWriter(pugi::xml_node dict) : dict_(dict) {}
    void integer(const char* key, int value) { add(key, "integer", std::to_string(value)); }
    void real(const char* key, float value) {
        char text[32];
        // Six significant digits hide float noise: 0.1f prints as 0.1, not 0.100000001, and -1
        // prints as -1.
        std::snprintf(text, sizeof text, "%.6g", static_cast<double>(value));
        add(key, "real", text);
    }
    void string(const char* key, const std::string& value) { add(key, "string", value); }
    void colour(const char* prefix, const Rgba& c) {
        // The prefix expands to four keys: "startColor" gives startColorRed, startColorGreen,
        // startColorBlue and startColorAlpha.
        const std::string p = prefix;
        real((p + "Red").c_str(), c.r);
        real((p + "Green").c_str(), c.g);
        real((p + "Blue").c_str(), c.b);
        real((p + "Alpha").c_str(), c.a);
    }

private:
    // Nothing looks for an existing key, so writing the same key twice leaves two entries.
    void add(const char* key, const char* type, const std::string& value) {
        dict_.append_child("key").text().set(key);
        dict_.append_child(type).text().set(value.c_str());
    }
    pugi::xml_node dict_;
};

} // namespace

// Compresses in a single deflate call. An empty result means failure, since even empty input
// produces a gzip header and trailer.
std::vector<unsigned char> gzipBytes(const std::vector<unsigned char>& data) {
    std::vector<unsigned char> out;
    z_stream stream{};
    // 15 + 16: a gzip wrapper (its time stamp stays 0, so the output is reproducible).
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) !=
        Z_OK)
        return out;
    // The buffer has to hold the whole stream, because there is no loop to supply more room.
    out.resize(deflateBound(&stream, static_cast<uLong>(data.size())) + 32);
    stream.next_in = const_cast<Bytef*>(data.data());
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = deflate(&stream, Z_FINISH);
    // Z_STREAM_END is the proof that everything was flushed; any other result drops the partial
    // output.
    out.resize(result == Z_STREAM_END ? stream.total_out : 0);
    deflateEnd(&stream);
    return out;
}

std::string base64(const std::vector<unsigned char>& data) {
    static const char kAlphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    // Rounds up to whole groups of three: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((data.size() + 2) / 3 * 4);
    for (size_t i = 0; i < data.size(); i += 3) {
        const uint32_t a = data[i];
        const uint32_t b = i + 1 < data.size() ? data[i + 1] : 0;
        const uint32_t c = i + 2 < data.size() ? data[i + 2] : 0;
        // Three bytes form 24 bits, read back as four 6-bit indexes. The lone byte 0x4D gives
        // indexes 19 and 16, then two pads: "TQ==".
        const uint32_t triple = (a << 16) | (b << 8) | c;
        out += kAlphabet[(triple >> 18) & 63];
        out += kAlphabet[(triple >> 12) & 63];
        out += i + 1 < data.size() ? kAlphabet[(triple >> 6) & 63] : '=';
        out += i + 2 < data.size() ? kAlphabet[triple & 63] : '=';
    }
    return out;
}

bool writeParticlePlist(const std::string& path, const ParticleSettings& s,
                        const std::vector<unsigned char>& embeddedPng) {
    pugi::xml_document doc;
    // The declaration, doctype and root are saved in the order they are appended, so this order
    // must stay.
    auto declaration = doc.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "UTF-8";
    doc.append_child(pugi::node_doctype)
        .set_value("plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                   "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\"");
    pugi::xml_node plist = doc.append_child("plist");
    plist.append_attribute("version") = "1.0";
    DictWriter d(plist.append_child("dict"));
    d.integer("maxParticles", s.maxParticles);
    d.real("duration", s.duration);
    d.integer("emitterType", s.emitterType);
    d.real("angle", s.angle);
    d.real("angleVariance", s.angleVariance);
    d.real("speed", s.speed);
    d.real("speedVariance", s.speedVariance);
    d.real("particleLifespan", s.particleLifespan);
    d.real("particleLifespanVariance", s.particleLifespanVariance);
    d.real("startParticleSize", s.startParticleSize);
    d.real("startParticleSizeVariance", s.startParticleSizeVariance);
    d.real("finishParticleSize", s.finishParticleSize);
    d.real("finishParticleSizeVariance", s.finishParticleSizeVariance);
    d.colour("startColor", s.startColor);
    d.colour("startColorVariance", s.startColorVariance);
    d.colour("finishColor", s.finishColor);
    d.colour("finishColorVariance", s.finishColorVariance);
    d.real("gravityx", s.gravityx);
    d.real("gravityy", s.gravityy);
    d.real("radialAcceleration", s.radialAcceleration);
    d.real("radialAccelVariance", s.radialAccelVariance);
    d.real("tangentialAcceleration", s.tangentialAcceleration);
    d.real("tangentialAccelVariance", s.tangentialAccelVariance);
    // The settings have no source position, so the emitter's origin is fixed at zero.
    d.real("sourcePositionx", 0.f);
    d.real("sourcePositiony", 0.f);
    d.real("sourcePositionVariancex", s.sourcePositionVariancex);
    d.real("sourcePositionVariancey", s.sourcePositionVariancey);
    d.real("rotationStart", s.rotationStart);
    d.real("rotationStartVariance", s.rotationStartVariance);
    d.real("rotationEnd", s.rotationEnd);
    d.real("rotationEndVariance", s.rotationEndVariance);
    d.real("maxRadius", s.maxRadius);
    d.real("maxRadiusVariance", s.maxRadiusVariance);
    d.real("minRadius", s.minRadius);
    d.real("rotatePerSecond", s.rotatePerSecond);
    d.real("rotatePerSecondVariance", s.rotatePerSecondVariance);
    d.integer("blendFuncSource", s.blendFuncSource);
    d.integer("blendFuncDestination", s.blendFuncDestination);
    d.string("textureFileName", s.textureFileName);
    if (s.embedTexture) {
        const std::vector<unsigned char> packed = gzipBytes(embeddedPng);
        // gzipBytes turns an empty PNG into a non-empty stream, so the input is tested as well.
        // Returning here leaves before anything is saved.
        if (embeddedPng.empty() || packed.empty()) return false;
        d.string("textureImageData", base64(packed));
    }
    // The encoding matches the one named in the declaration. The result is false if the file can't
    // be written.
    return doc.save_file(path.c_str(), "  ", pugi::format_default, pugi::encoding_utf8);
}

} // namespace assets
