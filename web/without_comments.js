// The text of a script or style sheet as the one-file hand-out carries it:
// without the comments a reader of the folder's files has, since the one
// file is for running and its size is bounded. A script loses its
// whole-line comments, a style sheet its /* */ ones; nothing else changes.
'use strict';

function withoutComments(tag, text) {
  if (tag === 'style') return text.replace(/\/\*[\s\S]*?\*\//g, '');
  return text.split('\n').filter((line) => !/^\s*\/\//.test(line)).join('\n');
}

module.exports = {withoutComments};
