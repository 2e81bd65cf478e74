/*
 * Declares the accessor for the table text that Schema parses.
 */
#pragma once

const char* schemaText();
