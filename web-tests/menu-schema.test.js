'use strict';
// The JSON form of menus against its schema in docs/: what vantra export writes and the fixtures the
// browser tests import are all valid, and what vantra import refuses the schema refuses too.
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { after, describe, test } = require('node:test');
const Ajv2020 = require('ajv/dist/2020');

const { fixtures, root } = require('./support/paths');
const { menuFixture, runVantra, scratchFolder } = require('./support/vantra');

const schema = JSON.parse(fs.readFileSync(path.join(root, 'docs', 'menu.schema.json'), 'utf8'));
const validate = new Ajv2020({ allErrors: true, strict: true }).compile(schema);

function assertValid(menu, what) {
  assert.ok(validate(menu), `${what}: ${JSON.stringify(validate.errors)}`);
}

describe('the menu schema', () => {
  const scratch = scratchFolder();
  after(() => fs.rmSync(scratch, { recursive: true, force: true }));

  test('what vantra export writes is valid: a new project and every fixture imported', () => {
    const project = path.join(scratch, 'new.vproj');
    assert.equal(runVantra(['new', project]).status, 0);
    const exported = runVantra(['export', project]);
    assert.equal(exported.status, 0, exported.stderr);
    assertValid(JSON.parse(exported.stdout), 'a new project');

    for (const name of fs.readdirSync(fixtures).filter((file) => file.endsWith('.json'))) {
      const menu = menuFixture(name, { docs: '/tmp/docs' });
      assertValid(menu, name);
      const from = path.join(scratch, `${name}.vproj`);
      fs.writeFileSync(path.join(scratch, name), JSON.stringify(menu));
      const made = runVantra(['new', from, '--from', path.join(scratch, name)]);
      assert.equal(made.status, 0, `${name}: ${made.stderr}`);
      const back = runVantra(['export', from]);
      assertValid(JSON.parse(back.stdout), `${name} exported`);
    }
  });

  test('menus the schema takes vantra reads, whole numbers and keys in every JSON spelling', () => {
    const taken = [
      '{"style": {"fontSize": 12.0}}',
      '{"style": {"paddingTop": 1e1, "paddingLeft": 1E+2, "paddingRight": -0.0}}',
      '{"breakpointFontSizes": {"1": 1.4e1}, "reserved": {"number1": 2147483647.0}}',
      '{"items": [{"c\\u0061ption": "x", "\\u0063hildren": [{"caption": "y"}]}], "st\\u0079le": {}}',
    ];
    for (const text of taken) {
      assertValid(JSON.parse(text), text);
      const file = path.join(scratch, 'taken.json');
      fs.writeFileSync(file, text);
      const project = path.join(scratch, 'taken.vproj');
      fs.rmSync(project, { force: true });
      const result = runVantra(['new', project, '--from', file]);
      assert.equal(result.status, 0, `${text}: ${result.stderr}`);
    }
  });

  test('menus vantra import refuses are outside the schema as well', () => {
    const refused = [
      { items: [{ caption: 1 }] },
      { items: [{ caption: 'x', colour: 'red' }] },
      { style: { textColor: '#12345' } },
      { style: { textColor: 'red' } },
      { style: { fontSize: 10.5 } },
      { style: { fontStyle: 'oblique' } },
      { style: { paddingTop: 2147483648 } },
      { extra: true },
      { version: 2 },
      { items: {} },
    ];
    for (const menu of refused) {
      assert.equal(validate(menu), false, `the schema takes ${JSON.stringify(menu)}`);
      const file = path.join(scratch, 'refused.json');
      fs.writeFileSync(file, JSON.stringify(menu));
      const result = runVantra(['new', path.join(scratch, 'refused.vproj'), '--from', file]);
      assert.equal(result.status, 1, `vantra takes ${JSON.stringify(menu)}`);
      assert.equal(fs.existsSync(path.join(scratch, 'refused.vproj')), false);
    }
  });
});
