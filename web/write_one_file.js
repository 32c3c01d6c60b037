// Writes the published page again as one file, varnelo.html, for a course
// platform or an e-mail that takes a single HTML file: every style sheet and
// script that index.html names is written into it, so that it reads nothing
// else. The security policy stays, allowing exactly those inline parts by
// their SHA-256; the manifest, the page's icon and the offline worker, which
// a file of its own cannot use, are left out.
//   node write_one_file.js SITE_DIR [HANDOUT_DIR]
// A file of HANDOUT_DIR (the hand-out's own module) is taken over the
// folder's of the same name.
'use strict';
const fs = require('node:fs');
const path = require('node:path');
const crypto = require('node:crypto');
const {withoutComments} = require('./without_comments.js');

const site = process.argv[2];
const handout = process.argv[3];
const template = path.join(site, 'index.html');
let page = fs.readFileSync(template, 'utf8');

const hashes = {script: [], style: []};

// A file of the folder by its plain name: nothing above it, nothing elsewhere.
function read(name) {
  if (!/^[A-Za-z0-9_.-]+$/.test(name) || name.startsWith('.')) throw new Error(`index.html names ${name}, not a file of the folder`);
  if (handout && fs.existsSync(path.join(handout, name))) return fs.readFileSync(path.join(handout, name), 'utf8');
  return fs.readFileSync(path.join(site, name), 'utf8');
}

function inline(tag, name) {
  const text = withoutComments(tag, read(name));
  // Inside a script or style element these would end it, or change how the
  // browser finds its end.
  if (/<\/(script|style)|<!--|<script/i.test(text)) throw new Error(`${name} cannot be written inline`);
  hashes[tag].push(`'sha256-${crypto.createHash('sha256').update(text, 'utf8').digest('base64')}'`);
  return `<${tag}>${text}</${tag}>`;
}

page = page.replace(/<link rel="stylesheet" href="([^"]+)">/g, (_, name) => inline('style', name));
page = page.replace(/<script src="([^"]+)"><\/script>/g, (_, name) => inline('script', name));
page = page.replace(/<link rel="(manifest|icon)" [^>]*>\n?/g, '');
if (hashes.script.length === 0 || hashes.style.length === 0) throw new Error('index.html names no script or no style sheet');

// Anything still asked of another file would not be there.
const outside = page.replace(/<(script|style)>[\s\S]*?<\/\1>/g, '').match(/\s(src|href)="[^"]*"/);
if (outside) throw new Error(`index.html reads another file: ${outside[0].trim()}`);

const POLICY = /<meta http-equiv="Content-Security-Policy" content="([^"]+)">/;
const policy = page.match(POLICY);
if (!policy) throw new Error('index.html has no Content-Security-Policy');
const directives = policy[1].split(';').map((part) => part.trim().split(/\s+/)).filter((words) => words[0]);
const written = [];
for (const [name, ...sources] of directives) {
  if (name === 'manifest-src' || name === 'worker-src') continue;
  const kept = sources.filter((source) => source !== "'self'");
  if (name === 'script-src') kept.unshift(...hashes.script);
  if (name === 'style-src') kept.unshift(...hashes.style);
  written.push([name, ...(kept.length ? kept : ["'none'"])].join(' '));
}
page = page.replace(POLICY, `<meta http-equiv="Content-Security-Policy" content="${written.join('; ')}">`);

fs.writeFileSync(path.join(site, 'varnelo.html'), page);
