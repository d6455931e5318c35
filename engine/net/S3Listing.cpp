// SPDX-License-Identifier: MIT
#include "engine/net/S3Listing.h"

#include <QByteArray>
#include <QXmlStreamReader>

namespace velmora::engine {

namespace {

// Turns the XML answer of a bucket listing into an S3Listing in one forward pass. parseS3Listing
// checks the root, then hands the elements it knows to the helpers. On well-formed input a helper
// returns with the reader on the end tag of its own element, so the caller's loop goes on with the
// next sibling. An XML error stays in the reader and ends the loops, so one test at the end covers
// the helpers too.
std::string text(QXmlStreamReader& xml)
{
    return xml.readElementText(QXmlStreamReader::IncludeChildElements).toStdString();
}

S3ListEntry readEntry(QXmlStreamReader& xml)
{
    S3ListEntry entry;
    // Absent fields keep their defaults. A Size that is not a number reads as 0, but one with a
    // child element raises a reader error, which fails the whole listing.
    while (xml.readNextStartElement()) {
        const auto name = xml.name();
        if (name == u"Key")
            entry.key = text(xml);
        else if (name == u"Size")
            entry.size = xml.readElementText().toLongLong();
        else if (name == u"LastModified")
            entry.lastModified = text(xml);
        else if (name == u"ETag")
            entry.etag = text(xml);
        else
            xml.skipCurrentElement();
    }
    return entry;
}

void readCommonPrefixes(QXmlStreamReader& xml, S3Listing& listing)
{
    // Appends, because prefixes may be spread over several elements: a/ in one and b/ in the next
    // give both, in that order.
    while (xml.readNextStartElement()) {
        if (xml.name() == u"Prefix")
            listing.commonPrefixes.push_back(text(xml));
        else
            xml.skipCurrentElement();
    }
}

} // namespace

std::optional<S3Listing> parseS3Listing(std::string_view answer, std::string* error)
{
    const auto fail = [&](std::string why) -> std::optional<S3Listing> {
        if (error)
            *error = std::move(why);
        return std::nullopt;
    };
    QXmlStreamReader xml(QByteArray(answer.data(), static_cast<qsizetype>(answer.size())));
    if (!xml.readNextStartElement())
        return fail("not a listing: " + xml.errorString().toStdString());
    // name() leaves out the namespace, so an xmlns on the root does not matter.
    if (xml.name() != u"ListBucketResult")
        return fail("not a listing: root element " + xml.name().toString().toStdString());

    S3Listing listing;
    while (xml.readNextStartElement()) {
        const auto name = xml.name();
        if (name == u"Contents")
            listing.contents.push_back(readEntry(xml));
        else if (name == u"CommonPrefixes")
            readCommonPrefixes(xml, listing);
        else if (name == u"Prefix")
            listing.prefix = text(xml);
        else if (name == u"Marker")
            listing.marker = text(xml);
        else if (name == u"NextMarker")
            listing.nextMarker = text(xml);
        else if (name == u"IsTruncated")
            listing.isTruncated = text(xml) == "true";
        else
            xml.skipCurrentElement();
    }
    // Reading on past the root catches trailing garbage and truncated documents alike.
    while (!xml.atEnd())
        xml.readNext();
    if (xml.hasError())
        return fail("malformed listing: " + xml.errorString().toStdString());
    return listing;
}

} // namespace velmora::engine
