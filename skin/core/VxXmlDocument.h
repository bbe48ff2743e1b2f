#pragma once

#include <cstddef>
#include <string>

class TiXmlDocument;

// The deepest element nesting a skin document may have. TinyXML parses and
// frees each level of nesting with one more level of recursion, so a deeper
// document could exhaust the stack; the engine's own documents nest a few
// levels at most.
constexpr size_t kMaxXmlNesting = 1000;

// A copy of a zero-terminated document to hand to TinyXML's parser. Reading
// UTF-8, TinyXML steps over a whole multi-byte sequence at once, as long as
// its lead byte says, even where the text ends inside it: past the
// terminating zero. The copy ends in four zero bytes, one more than the
// longest such step, so that the parser always stops on one of them.
std::string TinyXmlInput(const char* text);

// Parses a zero-terminated skin document (tables, layouts) in UTF-8 mode, with
// or without a byte-order mark. False for a parse error and for a document
// nested deeper than kMaxXmlNesting, which is not handed to the parser.
bool ParseVxXml(TiXmlDocument& document, const char* text);

// The deepest element nesting of a document, counted the way TinyXML reads it:
// comments, CDATA sections, declarations and other "<!" or "<?" nodes do not
// nest, "</" closes, "/>" ends an empty element, quoted attribute values may
// hold any character. Stops counting once 'limit' is passed.
size_t XmlNestingDepth(const char* text, size_t limit);
